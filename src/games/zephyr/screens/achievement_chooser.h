#pragma once

#include <map>
#include <memory>
#include <string>

#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class VButton;

/// A screen of check buttons, one per achievement, in two columns in the scene of its "sprite_window" inside the
/// scroller "scroller". Switching one on earns that achievement for the current player, switching it off takes it
/// back; "btn_acquire" and "btn_release" do all, "btn_notify" shows a pop-up of every earned one.
class VChooseAchievements final : public VSpriteWindow {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kMargin = 20;
    static constexpr int kNotifyCloseCondition = 3000;

    struct Entry {
        std::string name;
        std::string category;
    };

    VChooseAchievements(ui::WindowManager& owner, script::ScriptContext& runContext)
        : VSpriteWindow(owner, runContext) {}
    ~VChooseAchievements() override;

    std::string_view typeName() const override { return "VChooseAchievements"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    std::string describe() const override;

    const std::map<std::string, std::shared_ptr<VButton>>& buttons() const { return buttons_; }

private:
    void buildButtons(const ui::Style& style, VSpriteWindow& target);
    void switchAll(bool on);

    std::map<std::string, Entry> achievementOf_;
    std::map<std::string, std::shared_ptr<VButton>> buttons_;
};

}  // namespace kestrel::games::zephyr
