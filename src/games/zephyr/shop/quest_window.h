#pragma once

#include <string>
#include <vector>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The shop floor's panel of the level's quests: their titles and live states in two columns, coloured by state and
/// optionally outlined. It shows itself only while the level has quests, slides its background to fit the text and
/// rebuilds the text every 300 ms.
class VQuestWindow final : public ui::Window {
public:
    static constexpr double kRebuildMs = 300;

    VQuestWindow(ui::WindowManager& owner, script::ScriptContext& runContext)
        : ui::Window(owner), context(runContext) {}

    std::string_view typeName() const override { return "VQuestWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Rebuilds the text, shows or hides the panel, fits the background and restarts the timer.
    void refresh();
    /// False without a world or without quests in the level: the columns then keep their text.
    bool buildText();

    int count() const { return count_; }
    bool shown() const { return shown_; }

    script::ScriptContext& context;

private:
    ui::WindowId namesId_ = ui::kNoWindow;
    ui::WindowId statusId_ = ui::kNoWindow;
    ui::WindowId backgroundId_ = ui::kNoWindow;
    /// By live state: not over the threshold, complete, failed.
    std::vector<gfx::Color> colors_;
    gfx::Color outlineColor_{0, 0, 0, 1};
    int outlineSize_ = 0;
    int marginY_ = 0;
    bool shown_ = false;
    int count_ = 0;
};

/// The two lower-case hex digits of each of red, green and blue, as the text markup takes them.
std::string markupColor(const gfx::Color& color);

}  // namespace kestrel::games::zephyr
