/*
 * Decides what the launcher's input does and when the launcher is done. Mouse and keys lead to
 * activate(), which leaves, starts a game whose folder is known, or asks for the folder. The
 * answer arrives through takeFolder(), which adds the folder to the library and starts the game if
 * that worked. Once the menu is done, further input and answers change nothing, and the selected
 * item tells whether a game was picked.
 */
#include "app/library/finder_menu.h"

#include <utility>

#include "base/log.h"
#include "platform/window_event.h"

namespace kestrel::app {
namespace {

using Kind = platform::WindowEventKind;

constexpr int kItemCount = FinderMenu::kLeaveItem + 1;
constexpr int kLeftButton = 1;

constexpr gfx::RectI kFirstRow{80, 124, 640, 58};
constexpr int kRowPitch = 66;
constexpr gfx::RectI kLeaveButton{290, 528, 220, 44};

std::optional<int> itemUnder(const platform::WindowEvent& mouse) {
    for (int item = 0; item < kItemCount; ++item) {
        if (gfx::toRectF(FinderMenu::itemRect(item)).contains({mouse.x, mouse.y})) return item;
    }
    return std::nullopt;
}

}  // namespace

FinderMenu::FinderMenu(GameLibrary library, std::function<void()> askForFolder)
    : library_(std::move(library)), askForFolder_(std::move(askForFolder)) {
    // A list that does not load is reported but stops nothing: the rows are built all the same.
    if (std::string error; !library_.load(error)) notice_ = "The list of games is not available: " + error;
    for (const GameVariant& variant : games::kEditions) {
        // The size is the index this row is about to get. Variants are compared by address, so the
        // last choice must point into the same table.
        if (&variant == library_.lastChoice()) selected_ = static_cast<int>(rows_.size());
        rows_.push_back({&variant, playableFolder(library_, variant)});
    }
}

gfx::RectI FinderMenu::itemRect(int item) {
    if (item == kLeaveItem) return kLeaveButton;
    // Rows are 58 high and 66 apart, which leaves a gap of 8: row 1 covers 190 to 248, and row 2
    // starts at 256.
    return {kFirstRow.x, kFirstRow.y + item * kRowPitch, kFirstRow.w, kFirstRow.h};
}

void FinderMenu::handleInput(const platform::WindowEvent& event) {
    if (done_) return;
    const std::optional<int> item = itemUnder(event);
    if (event.kind == Kind::Key) {
        handleKey(event);
    } else if (event.kind == Kind::MouseMove) {
        // Off the items, the last selection stays.
        selected_ = item.value_or(selected_);
    } else if (event.kind == Kind::MouseDown && event.button == kLeftButton) {
        // A press beside the items is stored as none. On release, two empty values would compare
        // equal, hence the extra test there that an item was hit.
        pressed_ = item;
    } else if (event.kind == Kind::MouseUp && event.button == kLeftButton) {
        // The press that opened the switcher is released here, and must not count as a click.
        if (std::exchange(pressed_, std::nullopt) == item && item) activate(*item);
    }
}

void FinderMenu::handleKey(const platform::WindowEvent& event) {
    const std::string& key = event.text;
    // Tab with shift has to be caught here, since the next branch takes Tab either way. Adding the
    // count less one steps back without going below zero, so the first item leads to the last.
    if (key == "Up" || (key == "Tab" && event.shift)) {
        selected_ = (selected_ + kItemCount - 1) % kItemCount;
    } else if (key == "Down" || key == "Tab") {
        selected_ = (selected_ + 1) % kItemCount;
    } else if (!event.repeat && (key == "Return" || key == "Keypad Enter" || key == "Space")) {
        activate(selected_);
    } else if (!event.repeat && key == "Escape") {
        activate(kLeaveItem);
    }
}

void FinderMenu::activate(int item) {
    selected_ = item;
    if (item == kLeaveItem) {
        done_ = true;
    } else if (!rows_[item].assets.empty()) {
        start(item);
    } else if (!asking_) {
        // Set before the dialog is asked for, so that its answer finds the row. While it is set,
        // activating another row without a folder only selects that row.
        asking_ = item;
        notice_ = "Pick the install folder of " + std::string(rows_[item].variant->shortTitle) + " in the dialog.";
        askForFolder_();
    }
}

void FinderMenu::takeFolder(const std::optional<std::string>& folder, const std::string& dialogError) {
    // Cleared first, whatever the answer is, so that the player can ask again after a cancel or a
    // failure.
    const std::optional<int> row = std::exchange(asking_, std::nullopt);
    if (done_ || !row) return;
    notice_.clear();
    if (!dialogError.empty()) {
        logError("[finder] no folder dialog: %s\n", dialogError.c_str());
        notice_ =
            "This system has no folder dialog. Add the game from a terminal, with the option --add-game and its "
            "folder.";
    }
    if (!folder) return;

    const AddGameResult result = addGameFolder(library_, *folder, rows_[*row].variant);
    // Stored for every status: when only the saving failed, the row is playable and a second
    // activation starts it.
    rows_[*row].assets = result.assets;
    switch (result.status) {
        case AddGameResult::Status::kAdded:
        case AddGameResult::Status::kAlreadyListed: start(*row); break;
        case AddGameResult::Status::kNoGame:
            notice_ = result.error;
            logError("[finder] %s\n", notice_.c_str());
            break;
        case AddGameResult::Status::kNotSaved:
            notice_ = "You can play, but it is not remembered: " + result.error;
            break;
    }
}

void FinderMenu::start(int row) {
    selected_ = row;
    done_ = true;
    // A choice that cannot be saved is only logged; the game starts regardless.
    if (std::string error; !library_.setLastChoice(*rows_[row].variant, error)) {
        logError("[finder] the choice could not be saved: %s\n", error.c_str());
    }
}

}  // namespace kestrel::app
