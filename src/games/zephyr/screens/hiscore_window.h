#pragma once

#include <array>
#include <string>
#include <string_view>

#include "games/zephyr/natives/window_native_binder.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The widgets of one row of the table, by id: any may be missing.
struct HiscoreRow {
    ui::WindowId name = ui::kNoWindow;
    ui::WindowId score = ui::kNoWindow;
    ui::WindowId rank = ui::kNoWindow;
    ui::WindowId marker = ui::kNoWindow;
};

/// The local high-score table of the current game mode, with buttons that switch the mode. The online views that
/// the game's screens offer do not exist: their buttons only log. Its natives live as long as the window.
class HiscoreWindow final : public ui::Window {
public:
    static constexpr int kRows = 10;

    HiscoreWindow(ui::WindowManager& owner, script::ScriptContext& context);

    std::string_view typeName() const override { return "HiscoreWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    std::string describe() const override;

    /// Shows the current mode's rows and the panels of the local view.
    void updateTexts();
    int viewState() const { return viewState_; }
    int rowCount() const { return rowCount_; }

private:
    void fillTable();
    /// Shows or hides a window of the subtree, found by name, when there is one.
    void showChild(std::string_view childName, bool shown);
    void runUpdateButtons();

    script::ScriptContext& context_;
    WindowNativeBinder natives_;
    std::array<HiscoreRow, kRows> rows_{};
    ui::WindowId gameModeLabel_ = ui::kNoWindow;
    int viewState_ = 0;
    int rowCount_ = 0;
};

/// The setting "hiscorelocal" is a number other than 0: the table shows local scores only.
bool hiscoreLocal(const script::ScriptContext& context);

}  // namespace kestrel::games::zephyr
