#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class PlotItem;
class PlotListener;

/// Shows the level's active stories one after the other in its scene, and has the scripts close the plot once the
/// last one has ended. It marks the plot in the world's state map under "DiaryTime_" and the play counter.
class VPlotWindow final : public VSpriteWindow {
public:
    VPlotWindow(ui::WindowManager& owner, script::ScriptContext& runContext) : VSpriteWindow(owner, runContext) {}
    ~VPlotWindow() override;

    std::string_view typeName() const override { return "VPlotWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    void start();
    /// True when a further story went on show.
    bool showNextStory();
    /// Queues the closing command, once.
    void close();

    bool closed() const { return closed_; }
    const std::vector<std::string>& storiesShown() const { return storiesShown_; }
    const std::vector<std::string>& storiesLeft() const { return storiesLeft_; }

private:
    bool isSceneRoot(const VSprite* sprite) const;
    void markDiary(std::string_view value);

    std::shared_ptr<PlotItem> story_;
    std::shared_ptr<PlotListener> listener_;
    std::vector<std::string> storiesLeft_;
    std::vector<std::string> storiesShown_;
    bool closed_ = false;
};

}  // namespace kestrel::games::zephyr
