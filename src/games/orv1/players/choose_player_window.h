#pragma once

#include <array>

#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

inline constexpr int kPlayerSlots = 10;

struct PlayerSlot {
    enum class Mode { kEmpty, kPlayer, kNewPlayer };

    Mode mode = Mode::kEmpty;
    bool visible = false;
    bool selected = false;
    /// Its edit and delete buttons show.
    bool editable = false;
};

struct PlayerSlots {
    std::array<PlayerSlot, kPlayerSlots> slots;
    bool canAddPlayer = false;
};

/// One slot for each player, the new-player slot after them; only an existing selected player is selected.
PlayerSlots makePlayerSlots(int selected, int playerCount);

/// The container of the player-selection dialog. The script lays out ten slots, "player0" to "player9" with their
/// "label", "edit" and "delete" windows, and "newplayer"; the window shows those that the players of the user store
/// need, with their names, after its children are built and whenever the script asks.
class ChoosePlayerWindow final : public ui::Window {
public:
    ChoosePlayerWindow(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {}

    std::string_view typeName() const override { return "ChoosePlayer"; }
    /// Marks the current player.
    void postChildrenInit(const ui::Style& style) override;

    void updatePlayerButtons(int selected);

private:
    script::ScriptContext& context_;
};

/// The open player chooser, from the top modal down.
ChoosePlayerWindow* findChoosePlayerWindow(const ui::WindowManager& manager);

}  // namespace kestrel::game::orv1
