#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/library/game_library.h"
#include "gfx/geometry.h"

namespace kestrel::platform {
struct WindowEvent;
}

namespace kestrel::app {

/// The rules of the launcher and the switcher, without a window. Its items are a row for each variant, then the button
/// that leaves.
class FinderMenu {
public:
    static constexpr int kLeaveItem = static_cast<int>(std::size(games::kEditions));

    struct Row {
        const GameVariant* variant = nullptr;
        /// Empty unless the game can be played.
        std::string assets;
    };

    /// Loads the library. `askForFolder` opens the system's folder dialog, whose answer goes to `takeFolder`.
    FinderMenu(GameLibrary library, std::function<void()> askForFolder);

    /// Where an item is on the canvas.
    static gfx::RectI itemRect(int item);

    /// Takes the mouse and the keys, and ignores all else.
    void handleInput(const platform::WindowEvent& event);
    /// Neither a folder nor an error means that the player cancelled.
    void takeFolder(const std::optional<std::string>& folder, const std::string& dialogError);

    const std::vector<Row>& rows() const { return rows_; }
    int selected() const { return selected_; }
    /// What the player should know about the last step; may be empty.
    const std::string& notice() const { return notice_; }

    bool done() const { return done_; }
    /// Null unless it is done and a game is to start.
    const Row* pick() const { return done_ && selected_ != kLeaveItem ? &rows_[selected_] : nullptr; }

private:
    void handleKey(const platform::WindowEvent& event);
    void activate(int item);
    void start(int row);

    GameLibrary library_;
    std::function<void()> askForFolder_;
    std::vector<Row> rows_;
    int selected_ = 0;
    std::optional<int> pressed_;
    /// The row for which the folder dialog is open.
    std::optional<int> asking_;
    std::string notice_;
    bool done_ = false;
};

}  // namespace kestrel::app
