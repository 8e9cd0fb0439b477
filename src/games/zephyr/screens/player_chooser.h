#pragma once

#include <string>
#include <string_view>

#include "games/zephyr/natives/window_native_binder.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The profile screen: hands the game's script the players to show, and tells it which of the radio buttons
/// "chooseplayer_button_0" to "chooseplayer_button_9" is on. Its natives live as long as the window.
class TChoosePlayer final : public ui::Window {
public:
    static constexpr int kShownPlayers = 10;

    TChoosePlayer(ui::WindowManager& owner, script::ScriptContext& context);

    std::string_view typeName() const override { return "TChoosePlayer"; }
    void postChildrenInit(const ui::Style& style) override;

    /// The first radio button that is on; 0 when none is.
    int selectedIndex() const;
    /// Calls the script's `UpdatePlayerChoices` with the current player, the count and the first ten names.
    void updatePlayerChoices();
    /// The label of the "namefield" inside the window named `windowName`.
    void setNameField(std::string_view windowName, std::string text);

    script::ScriptContext& context;

private:
    WindowNativeBinder natives_;
};

/// The Lua call that `updatePlayerChoices` runs.
std::string playerChoicesCall(int current, int count, const std::vector<std::string>& names);

}  // namespace kestrel::games::zephyr
