#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/scene/object.h"
#include "games/zephyr/sprites/listener.h"

namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::ui {
class Style;
}

namespace kestrel::games::zephyr {

class AlphaEffect;
class VButton;

/// One page of a story, with its optional button. It fades in when shown and out when left.
class PlotStep final : public VObject {
public:
    explicit PlotStep(script::ScriptContext& runContext) : VObject(runContext, {}, {}) {}

    const char* className() const override { return "VPlotStep"; }
    void loadFromTable(const StyleChain& chain) override;
    void finishLoad() override;
    /// Starts the fade-in, or else the fade-out; true once the fade-out has begun.
    bool fadeStep();

    /// Kept with the page; nothing reads it.
    std::string speaker;
    std::shared_ptr<VButton> button;
    std::shared_ptr<AlphaEffect> fade;
    bool shown = false;
    bool fadedOut = false;
};

class PlotListener;

/// One story of the plot. A story has one page: answers to choose from are not built.
class PlotItem final : public VObject {
public:
    PlotItem(script::ScriptContext& runContext, const std::string& storyName, bool quest);

    const char* className() const override { return isQuest ? "VQuestItem" : "VPlotItem"; }
    void tick(bool paused) override;
    void loadFromTable(const StyleChain& chain) override;
    void finishLoad() override;

    /// Starts the story, or moves it on; true when it has ended.
    bool advance();
    /// A click on a button of the page.
    bool advanceByButton(const std::string& buttonText);
    bool showNextPage();
    void resetPageFade();

    bool isQuest;
    std::shared_ptr<PlotStep> firstPage;
    std::shared_ptr<PlotStep> previousPage;
    std::shared_ptr<PlotStep> currentPage;
    std::shared_ptr<PlotStep> nextPage;
    /// Set by the plot window before it starts the story.
    std::shared_ptr<PlotListener> listener;
    bool done = false;
};

/// Carries a click on a story's page back to the world's plot.
class PlotListener final : public SpriteListener {
public:
    PlotListener(script::ScriptContext& runContext, std::string story)
        : context(runContext), storyName(std::move(story)) {}
    void onClick(VSprite& sprite) override;

    script::ScriptContext& context;
    std::string storyName;
};

/// The stories of the current location and those that the level shows. Main thread only.
class PlotManager {
public:
    /// `context` must outlive the manager.
    explicit PlotManager(script::ScriptContext& runContext) : context_(runContext) {}

    /// Replaces every story with the "story_" entries of a location's `plot` table.
    void loadFromTable(const ui::Style& plot);
    void clear();
    /// The level's stories, each once, in order; names without a story stay.
    void setActive(const std::vector<std::string>& names);
    /// Exact names.
    bool isActive(const std::string& name) const;
    /// Queues the plot window; false when no story is active.
    bool openWindow();
    /// Exact names.
    std::shared_ptr<PlotItem> find(const std::string& name) const;
    bool advance(const std::string& storyName);
    bool advanceByButton(const std::string& storyName, const std::string& buttonText);

    const std::map<std::string, std::shared_ptr<PlotItem>>& stories() const { return stories_; }
    const std::vector<std::string>& active() const { return active_; }

private:
    script::ScriptContext& context_;
    std::map<std::string, std::shared_ptr<PlotItem>> stories_;
    std::vector<std::string> active_;
};

}  // namespace kestrel::games::zephyr
