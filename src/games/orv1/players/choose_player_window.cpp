/*
 * Fills the player-selection dialog from the user store. `makePlayerSlots` works out from two
 * numbers alone what each slot shows, and `updatePlayerButtons` carries that over to the windows,
 * which it finds by name and slot digit on every call. Windows that the layout lacks are skipped.
 * The first fill has to wait for `postChildrenInit`, since the child windows do not exist before
 * it.
 */
#include "games/orv1/players/choose_player_window.h"

#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

constexpr std::string_view kNewPlayerKey = "opt_newplayer";

void setShown(ui::Window* window, bool shown) {
    if (window) window->setVisible(shown);
}

}  // namespace

// With 3 players and 1 selected, slots 0 to 2 show players, slot 3 offers a new player, the rest
// stay hidden, and slot 1 is selected and editable. With 10 players no new-player slot is left and
// `canAddPlayer` is false.
PlayerSlots makePlayerSlots(int selected, int playerCount) {
    PlayerSlots result;
    result.canAddPlayer = playerCount < kPlayerSlots;
    for (int i = 0; i < kPlayerSlots; ++i) {
        PlayerSlot& slot = result.slots[static_cast<std::size_t>(i)];
        if (i < playerCount) {
            slot.visible = true;
            slot.mode = PlayerSlot::Mode::kPlayer;
        } else if (i == playerCount) {
            slot.visible = true;
            slot.mode = PlayerSlot::Mode::kNewPlayer;
        }
    }
    if (selected >= 0 && selected < kPlayerSlots) {
        PlayerSlot& slot = result.slots[static_cast<std::size_t>(selected)];
        // The new-player slot is visible too, but its index equals `playerCount`, so it is never
        // selected or editable.
        if (slot.visible) slot.selected = slot.editable = selected < playerCount;
    }
    return result;
}

void ChoosePlayerWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // Without a user store, -1 selects nothing.
    updatePlayerButtons(context_.userStore ? context_.userStore->currentUser() : -1);
}

void ChoosePlayerWindow::updatePlayerButtons(int selected) {
    const sdk::UserStore* const users = context_.userStore.get();
    const PlayerSlots slots = makePlayerSlots(selected, users ? users->userCount() : 0);
    setShown(findByName("newplayer"), slots.canAddPlayer);
    const std::string newPlayerText = ui::expandLabel(std::string(kNewPlayerKey), manager.textLookup);
    for (int i = 0; i < kPlayerSlots; ++i) {
        const PlayerSlot& slot = slots.slots[static_cast<std::size_t>(i)];
        const std::string digit = std::to_string(i);
        ui::Window* const player = findByName("player" + digit);
        setShown(player, slot.visible);
        if (auto* button = dynamic_cast<ui::ButtonWindow*>(player)) button->setToggleState(slot.selected);
        if (ui::Window* label = findByName("label" + digit)) {
            label->setVisible(slot.visible);
            // A slot is a player's only when the user count is above 0, which needs a store, so
            // `users` is not null here.
            if (slot.mode == PlayerSlot::Mode::kPlayer) label->setLabel(users->userName(i));
            if (slot.mode == PlayerSlot::Mode::kNewPlayer) label->setLabel(newPlayerText);
        }
        setShown(findByName("edit" + digit), slot.editable);
        setShown(findByName("delete" + digit), slot.editable);
    }
}

ChoosePlayerWindow* findChoosePlayerWindow(const ui::WindowManager& manager) {
    return ui::findFirstOf<ChoosePlayerWindow>(manager);
}

}  // namespace kestrel::game::orv1
