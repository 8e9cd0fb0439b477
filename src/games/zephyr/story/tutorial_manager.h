#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::ui {
class Style;
class Window;
struct Message;
}  // namespace kestrel::ui
namespace kestrel::gfx {
struct PointI;
}

namespace kestrel::games::zephyr {

class ProgressStore;
class SpriteScene;
class Tutorial;

/// The player's tutorial switch in the progress: 0 off, anything else on.
inline constexpr std::string_view kTutorialSwitchKey = "tutorials.show";

/// The tutorials of the shop floor: decides whether one may start (mode, level range, what the player has seen,
/// the player's switch), runs at most one at a time in a tutorial window at the front of the top modal, keeps the
/// players' tutorial states in the progress file and reports tutorial activity in the world's state map. A member
/// of the world, built from references to the world's members, which outlive it. Main thread only.
class TutorialManager {
public:
    using StateMap = std::map<std::string, std::string, std::less<>>;

    TutorialManager(script::ScriptContext& context, ProgressStore& progress, const bool& fixbugs, const int& gameMode,
                    StateMap& stateMap, const int& playCount);
    /// A tutorial window that is still open keeps its tutorial.
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    /// Every table-valued entry of the `tutorials` table is a tutorial, under its key in lower case.
    void loadFromTable(const ui::Style& table);
    /// Every tutorial back to its loaded state, nothing running; an open tutorial window closes by itself.
    void resetAll();
    void loadProgress();
    /// Exact names.
    void start(const std::string& name);
    /// With tutorials on, the first matching tutorial in key order that may start runs; with them off, every
    /// matching one counts as seen.
    void fireTrigger(const std::string& type, const std::string& object);
    bool handleMessage(const ui::Message& message);
    bool allowsPoint(ui::Window* window, gfx::PointI point);
    /// Called by the tutorial window once its tutorial is over; only the running tutorial ends.
    void endTutorial(const Tutorial& tutorial);
    /// Null without a live shop floor window.
    SpriteScene* shopScene() const;
    bool tutorialsEnabled() const;
    int loadState(const std::string& name) const;
    void saveState(const std::string& name, int state);
    /// A tutorial is running and has not finished.
    bool isRunning() const;

    int shopWindowId = 0;
    int level = 0;
    std::map<std::string, std::shared_ptr<Tutorial>> tutorials;
    std::shared_ptr<Tutorial> running;

private:
    std::string progressKey(const std::string& name) const;
    void tryStart(const std::shared_ptr<Tutorial>& tutorial);
    bool mayStart(const Tutorial& tutorial) const;
    void openWindow(const std::shared_ptr<Tutorial>& tutorial);
    std::string timeEntry() const;

    script::ScriptContext& context_;
    ProgressStore& progress_;
    const bool& fixbugs_;
    const int& gameMode_;
    StateMap& stateMap_;
    const int& playCount_;
};

}  // namespace kestrel::games::zephyr
