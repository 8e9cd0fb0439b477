#pragma once

#include <string>

#include "games/zephyr/natives/window_native_binder.h"
#include "games/zephyr/widgets/panels.h"
#include "ui/window_id.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

class VUpgradeList;

/// The screen before a story level: the upgrades still for sale at the location in three category tabs, and a half-size
/// live picture of the shop floor on which a hovered upgrade shows. Presses count only from its first timer tick on.
/// Its native `Close` ends the previews and has the floor show what was bought.
class VPrelevelWindow final : public RBounceWindow {
public:
    /// A tab button and the category it shows.
    struct Tab {
        const char* button;
        const char* category;
    };
    /// In the order in which the tabs are tried.
    static constexpr Tab kTabs[] = {{"toggle_upgrades_gameplay", "station"},
                                    {"toggle_upgrades_aesthetic", "aesthetic"},
                                    {"toggle_upgrades_player", "gameplay"}};
    static constexpr double kTickMs = 10;

    VPrelevelWindow(ui::WindowManager& owner, script::ScriptContext& runContext);

    std::string_view typeName() const override { return "VPrelevelWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    /// Never consumes a message: the script sees them all.
    bool handleMessage(const ui::Message& message) override;
    bool onKeyDown(const ui::KeyPress& key) override;
    bool onTimer() override;
    void draw(ui::DrawContext& drawContext) override;
    std::string describe() const override;

    void close();
    VUpgradeList* list() const;
    const std::string& category() const { return category_; }
    bool started() const { return started_; }

    script::ScriptContext& context;

private:
    void setupTab(const Tab& tab, ui::WindowId& stored, bool& chosen);
    void showCategory(const char* shown);

    WindowNativeBinder natives_;
    ui::WindowId listId_ = ui::kNoWindow;
    ui::WindowId tabIds_[3] = {ui::kNoWindow, ui::kNoWindow, ui::kNoWindow};
    std::string category_;
    bool started_ = false;
};

}  // namespace kestrel::games::zephyr
