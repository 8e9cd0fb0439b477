/*
 * Shows one tutorial as a root sprite of the window's own scene and turns its progress into a fade
 * in, a fade out and the window's destruction. setTutorial takes the sprite over; onTimer then
 * watches the tutorial's idle and finished flags and ends it through the world's tutorial manager.
 * A mouse press goes to the scene first, then to a step that takes any click, and last to
 * blocksPointer, which asks the manager whether the windows beneath may have it. The closed flag
 * tells the destructor whether the window was closed through closeWindow.
 */
#include "games/zephyr/story/tutorial_window.h"

#include <algorithm>
#include <cstdio>

#include "base/numbers.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/story/tutorial.h"
#include "games/zephyr/story/tutorial_spider.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

TutorialWindow::TutorialWindow(ui::WindowManager& owner, script::ScriptContext& scriptContext)
    : VSpriteWindow(owner, scriptContext) {
    name = "tutorial_window";
    rect = {0, 0, kCanvasWidth, kCanvasHeight};
}

TutorialWindow::~TutorialWindow() {
    // Another window's setTutorial takes the sprite out of this scene but leaves this window's
    // pointer set, so the pointer alone does not prove that the tutorial is still shown here.
    if (holdsTutorial()) {
        // Destroyed with its modal in the middle of the tutorial: nothing else would end it.
        ZephyrWorld* world = findZephyrWorld(context);
        // onTimer ends the tutorial itself whenever it closes the window, so this branch serves
        // only a window that goes while closed is still false.
        if (world && !closed) {
            if (tutorial->spider) tutorial->spider->clear(true);
            world->tutorials.endTutorial(*tutorial);
        }
        scene().removeSprite(tutorial.get());
    }
    closeFade.reset();
    tutorial.reset();
}

bool TutorialWindow::holdsTutorial() const {
    if (!tutorial) return false;
    const auto& roots = scene().roots;
    return std::any_of(roots.begin(), roots.end(),
                       [this](const std::shared_ptr<VSprite>& root) { return root.get() == tutorial.get(); });
}

void TutorialWindow::setTutorial(std::shared_ptr<Tutorial> shown) {
    tutorial = std::move(shown);
    if (!tutorial) return;
    // The sprite leaves its former scene before it joins this one, which is also how holdsTutorial
    // of the former window turns false.
    if (tutorial->scene && tutorial->scene != &scene()) tutorial->scene->removeSprite(tutorial.get());
    scene().addSprite(tutorial);
    // Effects left from an earlier showing, such as a fade out, would otherwise run beside the new
    // fade in.
    tutorial->clearEffects();
    tutorial->addEffect(std::make_shared<AlphaEffect>(true, 1.0F, Tutorial::kFadeMs, 0.0F, 0.0));
}

void TutorialWindow::closeWindow() {
    closed = true;
    manager.destroyWindow(this);
}

bool TutorialWindow::onTimer() {
    {
        // The extra reference keeps the tutorial alive until the base timer returns, even if that
        // call replaces or drops the member.
        const std::shared_ptr<Tutorial> held = tutorial;
        VSpriteWindow::onTimer();
    }
    if (closed) return false;
    if (!tutorial) return true;
    ZephyrWorld* world = findZephyrWorld(context);
    // An idle tutorial goes at once, without the fade out that a finished one gets.
    if (tutorial->idle) {
        closeWindow();
        if (world) world->tutorials.endTutorial(*tutorial);
        return false;
    }
    if (!tutorial->finished) return true;
    // Made once, on the first tick that finds the tutorial finished; later ticks only wait for it
    // to run out.
    if (!closeFade) {
        closeFade = std::make_shared<AlphaEffect>(false, 1.0F, Tutorial::kFadeMs, -1.0F, 0.0);
        tutorial->clearEffects();
        tutorial->addEffect(closeFade);
    }
    // Reached on each tick of the fade and not just the first, so endTutorial must accept a
    // tutorial that it has already ended.
    if (world) world->tutorials.endTutorial(*tutorial);
    if (!closeFade->isActive()) {
        closeWindow();
        return false;
    }
    return true;
}

bool TutorialWindow::handleMessage(const ui::Message& message) {
    ZephyrWorld* world = findZephyrWorld(context);
    return world && world->tutorials.handleMessage(message);
}

bool TutorialWindow::stepTakesAnyClick() const {
    if (!tutorial) return false;
    const std::shared_ptr<TutorialStep> current = tutorial->currentStep();
    return current && current->clickAny;
}

bool TutorialWindow::onMouseDown(int x, int y) {
    if (scene().mouseDown({x, y})) return true;
    if (stepTakesAnyClick()) {
        // Moving the step on may change the member, so a local reference holds the tutorial until
        // advance returns.
        const std::shared_ptr<Tutorial> held = tutorial;
        held->advance();
        return true;
    }
    return blocksPointer(x, y);
}

bool TutorialWindow::onMouseUp(int x, int y) {
    return scene().mouseUp({x, y}) || blocksPointer(x, y);
}

bool TutorialWindow::onMouseMove(int x, int y) {
    // A button beneath that took the hover would hold the mouse, and the press that moves the step on with it.
    return scene().mouseMove({x, y}) || stepTakesAnyClick() || blocksPointer(x, y);
}

// Turns the local point into a screen point before asking the manager: with the window at 100,50
// the point 10,20 becomes 110,70. Without a world, a running tutorial or a parent nothing is
// blocked.
bool TutorialWindow::blocksPointer(int x, int y) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || !world->tutorials.isRunning() || !parent) return false;
    const gfx::PointF origin = absolutePosition();
    const gfx::PointI screen{saturatingAdd(x, saturate<int>(origin.x)), saturatingAdd(y, saturate<int>(origin.y))};
    return !world->tutorials.allowsPoint(parent, screen);
}

std::string TutorialWindow::describe() const {
    std::string text = VSpriteWindow::describe();
    if (!tutorial) return text;
    text += " tutorial=" + tutorial->tutorialName + " step=" + std::to_string(tutorial->index) + "/" +
            std::to_string(tutorial->stepCount());
    if (tutorial->finished) text += " done";
    if (const std::shared_ptr<TutorialStep> current = tutorial->currentStep(); current && current->text) {
        const auto [fitting, total] = countTextLines(*current->text);
        text += " lines=" + std::to_string(fitting) + "/" + std::to_string(total);
    }
    if (tutorial->spider && tutorial->spider->dim) {
        char dim[32];
        std::snprintf(dim, sizeof dim, " dim=%.2f", static_cast<double>(tutorial->spider->dim->factor));
        text += dim;
    }
    return text;
}

}  // namespace kestrel::games::zephyr
