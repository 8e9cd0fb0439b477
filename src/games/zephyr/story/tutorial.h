#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "games/zephyr/scene/tiled_object.h"

namespace kestrel::ui {
class Window;
struct Message;
}  // namespace kestrel::ui

namespace kestrel::games::zephyr {

class AlphaEffect;
class TextSprite;
class TutorialSpider;
class VButton;

/// What makes a tutorial move on when the player acts on an object of its step. Names without an entry have
/// `kNone`; other values never move it.
enum class TutorialAction : int {
    kNone = -1,
    kIgnored = 0,
    kClick = 1,
    kWaitEnded = 2,
    kUsed = 3,
    /// The window of that name is passed over when a click is checked against the tutorial's window.
    kPassOver = 4,
};

/// The saved state of a tutorial in the player's progress.
enum class TutorialState : int { kNew = 0, kSeen = 1, kCompleted = 3 };

/// One step of a tutorial: a tiled box with a text, optional children and button, and the rules of the step (what
/// to highlight, what the player may use, what moves the tutorial on, how long it stays). A child of its tutorial.
/// Made with `std::make_shared`.
class TutorialStep : public TiledObject {
public:
    static constexpr int kNoTime = -1;

    TutorialStep(script::ScriptContext& runContext, int stepNumber)
        : TiledObject(runContext, {}, "tutorialstep"), number(stepNumber) {}

    const char* className() const override { return "VTutorialStep"; }
    void loadFromTable(const StyleChain& chain) override;
    void finishLoad() override;
    void tick(bool paused) override;

    bool durationElapsed() const;
    bool delayElapsed() const;
    /// `kNone` for a name without an entry.
    int actionCode(const std::string& objectName) const;
    /// Takes the fade-in off and shows `effect` (may be empty) instead; lets the shop floor run again.
    void hide(const std::shared_ptr<AlphaEffect>& effect);

    int number;
    int duration = kNoTime;
    int delay = kNoTime;
    bool pause = true;
    bool dim = true;
    bool skip = true;
    bool clickAny = false;
    bool noBox = false;
    double startTime = 0;
    double shownAt = 0;
    std::set<std::string> listenObjects;
    std::set<std::string> highlightObjects;
    std::set<std::string> allowObjects;
    std::map<std::string, int> actions;
    std::shared_ptr<TextSprite> text;
    std::shared_ptr<AlphaEffect> fadeIn;
    std::shared_ptr<AlphaEffect> fadeOut;

private:
    void readObjectLists(const StyleChain& chain);
    void loadButton(const StyleChain& chain);
    void layOutBox(const StyleChain& chain);
};

/// A tutorial of the shop floor: its rules (modes, level range, repeats), its numbered steps, an optional skip button
/// and the progress through the steps. The tutorial manager starts it and hands it to a tutorial window; its spider
/// applies each step to the shop floor's scene. Always owned through a `shared_ptr`: its moves hold a reference to
/// it while they run, and the listeners of its objects point at it weakly. Main thread only.
class Tutorial : public VObject {
public:
    static constexpr double kFadeMs = 500;

    Tutorial(script::ScriptContext& runContext, std::string tutorialName);
    ~Tutorial() override;

    const char* className() const override { return "VTutorial"; }
    void loadFromTable(const StyleChain& chain) override;
    /// Back to before the first step; the spider undoes what it did at once.
    void finishLoad() override;
    void tick(bool paused) override;

    /// Shows the first step and marks the tutorial as seen. Always true.
    bool begin(bool show);
    /// Asks for the next step; carried out at once, or by a later tick while a fade or a time holds it back.
    void advance();
    std::shared_ptr<TutorialStep> currentStep() const { return step(index); }
    std::shared_ptr<TutorialStep> step(int stepNumber) const;
    /// The highest step number: with no gaps, the number of steps.
    int stepCount() const;
    /// 0 without a current step.
    int objectAction(const std::string& objectName) const;
    bool handleMessage(const ui::Message& message);
    /// Whether a click at the screen point may go on to the windows under the tutorial.
    bool allowsPoint(ui::Window* root, gfx::PointI point);
    /// Only raises the state.
    void markState(int newState, bool save);
    void loadProgress();

    std::string tutorialName;
    int minlevel = 0;
    int maxlevel = -1;
    std::string window;
    bool pause = true;
    bool repeatable = false;
    bool tryonce = false;
    std::set<int> modes;
    std::map<int, std::shared_ptr<TutorialStep>> steps;
    int state = 0;
    int index = 0;
    bool finished = true;
    bool idle = true;
    bool waiting = false;
    std::shared_ptr<VButton> skipButton;
    std::shared_ptr<AlphaEffect> fade;
    std::shared_ptr<TutorialSpider> spider;

private:
    void loadSteps(const StyleChain& chain);
    void loadSkipButton(const StyleChain& chain);
    void endWithSwitchOff();
    void complete();
    void showStep(TutorialStep& next, double now);
};

/// The clock of a tutorial's sprites: their scene's, else that of the top modal window.
double tutorialClock(const VSprite& sprite);

}  // namespace kestrel::games::zephyr
