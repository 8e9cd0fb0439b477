/*
 * Runs the menu in which the player picks a game, and writes the choice into the options. One
 * screen serves both cases: the launcher builds a window and renderer for it, while the switcher
 * lends those of the running game. Each turn of the loop draws the menu and then hands on the
 * window's events, until the window closes or the menu is done. Two further entry points fill in
 * the same options from the saved library without showing a menu.
 */
#include "app/library/game_finder.h"

#include "app/library/finder_menu.h"
#include "app/library/finder_view.h"
#include "app/library/folder_check.h"
#include "base/log.h"
#include "platform/clock.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_video.h"
#include "platform/window.h"

namespace kestrel::app {
namespace {

using platform::WindowEvent;
using Kind = platform::WindowEventKind;

/// A hidden window has no vertical sync to wait for.
constexpr int kRestMs = 10;

void choose(Options& options, const GameVariant& variant, const std::string& assets) {
    options.assets = assets;
    options.game = variant.gameId;
}

bool isDeviceReset(const WindowEvent& event) {
    return event.kind == Kind::RenderReset && event.text == "device";
}

bool isPlayerInput(const WindowEvent& event) {
    return event.kind == Kind::MouseMove || event.kind == Kind::MouseDown || event.kind == Kind::MouseUp ||
           event.kind == Kind::Key || event.kind == Kind::Text;
}

/// The menu in a window.
class FinderScreen {
public:
    // Keeps a reference to `host`, which must therefore outlive the screen. The menu's callback
    // captures `this`, so the object has to stay where it was built.
    FinderScreen(const FinderHost& host, const char* leaveLabel)
        : host_(host),
          menu_(GameLibrary(), [this] { askForFolder(); }),
          view_(host.renderer, host.renderer, leaveLabel) {}

    // The window may outlive the screen, and the dialog may still be open.
    ~FinderScreen() { host_.window.cancelFolderPick(); }

    FinderOutcome run(Options& options, std::string& message) {
        logInfo("[finder] waiting for a pick\n");
        while (!closed_ && !menu_.done()) {
            draw();
            for (const WindowEvent& event : host_.window.pollEvents()) handleEvent(event);
        }
        // Closing is tested first, so a quit in the same batch of events as a pick discards the
        // pick and leaves the options untouched.
        if (closed_) return FinderOutcome::kClosed;
        if (const FinderMenu::Row* pick = menu_.pick()) {
            choose(options, *pick->variant, pick->assets);
            return FinderOutcome::kPicked;
        }
        message = "exit";
        return FinderOutcome::kLeft;
    }

private:
    void askForFolder() {
        host_.window.pickFolder([this](const auto& folder) { menu_.takeFolder(folder, host_.window.folderError()); });
    }

    void draw() {
        host_.window.beginFrame();
        view_.draw(menu_);
        host_.window.present();
        platform::sleepMs(kRestMs);
    }

    void handleEvent(const WindowEvent& event) {
        if (isPlayerInput(event)) return menu_.handleInput(event);
        // The host goes first: in the launcher it resets the renderer's device objects, and the
        // glyph atlas is then uploaded again through that same renderer.
        host_.passOn(event);
        if (isDeviceReset(event)) view_.reupload();
        if (event.kind == Kind::Quit) closed_ = true;
    }

    const FinderHost& host_;
    FinderMenu menu_;
    FinderView view_;
    bool closed_ = false;
};

FinderOutcome runLauncher(Options& options, std::string& message) {
    if (options.isAutomatedRun()) {
        message = "an automated run cannot open the launcher: pass --assets <dir>";
        return FinderOutcome::kError;
    }
    platform::SdlVideo video(false);
    platform::Window window(video, {.scale = options.scale, .fullscreen = options.fullscreen});
    if (!window.ready()) {
        message = window.error();
        return FinderOutcome::kError;
    }
    platform::SdlRenderer renderer(window);
    const FinderHost host{window, renderer, [&](const WindowEvent& event) {
                              if (isDeviceReset(event)) renderer.resetDeviceObjects();
                          }};
    // The screen is a temporary that dies at the end of this statement, before the renderer and
    // window it refers to.
    return FinderScreen(host, "Exit").run(options, message);
}

}  // namespace

FinderOutcome runGameFinder(Options& options, std::string& message, const FinderHost* host) {
    if (!host) return runLauncher(options, message);
    // This test is for the borrowed window; the launcher has its own, wider one in `runLauncher`.
    if (options.headless || !options.script.empty()) return FinderOutcome::kClosed;
    return FinderScreen(*host, "Back to game").run(options, message);
}

bool loadSavedChoice(Options& options) {
    const GameLibrary library = loadGameLibrary();
    const GameVariant* variant = library.lastChoice();
    if (!variant) return false;
    // The saved folder is checked on disk again, since the game may have been moved or deleted
    // after it was listed. On failure the options stay as they were.
    const std::string assets = playableFolder(library, *variant);
    if (assets.empty()) return false;
    choose(options, *variant, assets);
    return true;
}

bool chooseListedGame(Options& options, std::string_view variantId) {
    const GameVariant* variant = findVariant(variantId);
    if (!variant) return false;
    const std::string assets = playableFolder(loadGameLibrary(), *variant);
    if (assets.empty()) return false;
    choose(options, *variant, assets);
    return true;
}

}  // namespace kestrel::app
