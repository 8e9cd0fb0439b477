#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/options.h"

namespace kestrel::platform {
class SdlRenderer;
class Window;
struct WindowEvent;
}  // namespace kestrel::platform

namespace kestrel::app {

enum class FinderOutcome {
    /// The options now name the game.
    kPicked,
    kClosed,
    /// By its own button, with the message "exit".
    kLeft,
    /// With a message.
    kError,
};

/// The window of a running game, which the switcher borrows.
struct FinderHost {
    platform::Window& window;
    platform::SdlRenderer& renderer;
    /// Gets what happens to the window meanwhile, but for the player's input. The host rebuilds the renderer's
    /// textures.
    std::function<void(const platform::WindowEvent&)> passOn;
};

/// Lets the player pick a game, and blocks until then. Without a host it is the launcher and opens a window of its own.
/// Where nobody could answer it returns at once: the launcher with an error, the switcher as closed.
FinderOutcome runGameFinder(Options& options, std::string& message, const FinderHost* host = nullptr);

/// Names the game that was chosen last in the options, if it can still be played.
bool loadSavedChoice(Options& options);

/// Names the listed game of variant `variantId` in the options, as a pick in the switcher does, if it can be played.
bool chooseListedGame(Options& options, std::string_view variantId);

}  // namespace kestrel::app
