#pragma once

#include <memory>
#include <string>

#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class AlphaEffect;
class Tutorial;

/// The window in which a running tutorial is drawn, at the front of the top modal and over the whole canvas. It
/// fades the tutorial in, hands it the button presses and the clicks, lets through to the windows beneath only the
/// clicks that the current step allows, fades the tutorial out when it is over and then destroys itself. Only the
/// tutorial manager makes one.
class TutorialWindow : public VSpriteWindow {
public:
    static constexpr int kCanvasWidth = 800;
    static constexpr int kCanvasHeight = 600;

    TutorialWindow(ui::WindowManager& owner, script::ScriptContext& context);
    /// Ends a tutorial that is still its own, so that the shop floor takes input again.
    ~TutorialWindow() override;

    std::string_view typeName() const override { return "VTutorialWindow"; }
    bool handleMessage(const ui::Message& message) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onTimer() override;
    std::string describe() const override;

    void setTutorial(std::shared_ptr<Tutorial> shown);
    /// Whether a mouse event at the window-local point must stop here.
    bool blocksPointer(int x, int y);

    std::shared_ptr<Tutorial> tutorial;
    std::shared_ptr<AlphaEffect> closeFade;
    bool closed = false;

private:
    bool holdsTutorial() const;
    /// The current step moves on at a click anywhere, so the whole pointer is the tutorial's.
    bool stepTakesAnyClick() const;
    void closeWindow();
};

}  // namespace kestrel::games::zephyr
