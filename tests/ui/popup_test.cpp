/*
 * Opens popups directly and through rollover windows, then checks where they appear, how they fade
 * and what closes them. A popup runs a script to build its contents, takes its size from them and
 * captures the mouse, so later moves and clicks decide whether it stays, closes or runs a command.
 * The fixture's "fill" script stands for such contents with a back of 200 by 40, which is the size
 * seen in the expected rectangles.
 */
#include "support/ui/open_popup.h"
#include "ui/widgets/popup_window.h"
#include "ui/widgets/rollover_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using test::moveMouse;
using test::pressMouse;
using test::releaseMouse;

class Popups : public UiTest {
protected:
    Popups() {
        sink.actions["fill"] = [this] {
            // The script adds to the current parent, which is the new popup while its contents are
            // being built.
            add("Rectangle", at({0, 0, 200, 40}, {{"name", "back"}}), [this] { add("Text", {{"name", "text"}}); });
        };
    }

    Window& rollover(const MapStyle& style = {}) {
        return add("Rollover", with(at({100, 100, 50, 50}, {{"contents", "fill"}}), style));
    }

    PopupWindow* popup() const { return test::openPopup(manager); }
    std::string popupRect() const { return popup() ? str(popup()->absoluteRect()) : "none"; }

    // A click needs both halves: a release without a press before it closes the popup but runs
    // nothing.
    void pressAndRelease() {
        pressMouse(manager, 110, 110);
        releaseMouse(manager, 110, 110);
    }
};

TEST_F(Popups, FitTheirContentsAndStayOnTheScreen) {
    // The dialog does not start at 0,0, which shows that the popup's position is not shifted by
    // it.
    manager.pushModal("dialog")->rect = {30, 20, 770, 580};
    const struct {
        int x, y;
        // At 700 the popup would end at 900, so it moves left to 800 - 200 - 4 = 596 and also 32
        // down. At 580 it would end at 620, so it moves up to 600 - 40 - 4 = 556.
        const char* rect;
    } cases[] = {{596, 100, "596,100,200,40"}, {700, 100, "596,132,200,40"}, {10, 580, "10,556,200,40"}};
    for (const auto& c : cases) {
        const WindowId id = manager.openPopup(kNoWindow, {}, "fill", c.x, c.y);
        EXPECT_EQ(popupRect(), c.rect);
        EXPECT_TRUE(manager.isCaptured(id));
        // Building the contents changes the current parent for a while; it must be back at the
        // modal afterwards.
        EXPECT_EQ(manager.currentParent(), manager.topModal());
    }
}

TEST_F(Popups, FadeInSmoothlyInStepsOrNotAtAll) {
    const auto alphas = [&](const PopupPlacement& placement) {
        manager.showPopup(std::make_unique<PopupWindow>(manager, kNoWindow, gfx::RectI{}), "fill", 0, 0, placement);
        std::string text;
        for (const double elapsedMs : {75, 50, 0}) {
            // The values are read before the frame runs, so the three readings stand at 0, 75 and
            // 125 ms.
            text += format("%.2f/%.2f ", named("text").alpha, named("back").alpha);
            frame(elapsedMs);
        }
        return text;
    };
    // The smooth fade gives 75 / 125 = 0.60 and touches only the text. The stepped one below also
    // fades the back, at 0.8 of the text: 0.40 * 0.8 = 0.32.
    EXPECT_EQ(alphas({}), "0.00/1.00 0.60/1.00 1.00/1.00 ");
    EXPECT_EQ(alphas({.noFade = true}), "1.00/1.00 1.00/1.00 1.00/1.00 ");
    manager.options.popupStepFade = true;
    EXPECT_EQ(alphas({}), "0.00/0.00 0.40/0.32 1.00/0.80 ");
}

TEST_F(Popups, NeedScriptsAndSurviveContentsThatDestroyThem) {
    sink.actions["suicide"] = [&] { manager.destroyWindow(manager.currentParent()); };
    // The contents destroy the popup before it is finished. The caller still gets its id, but the
    // dead window must not hold the mouse.
    const WindowId id = manager.openPopup(kNoWindow, {}, "suicide", 0, 0);
    EXPECT_NE(id, kNoWindow);
    EXPECT_FALSE(manager.isCaptured(id));

    manager.scriptSink = nullptr;
    EXPECT_EQ(manager.openPopup(kNoWindow, {}, "fill", 0, 0), kNoWindow);
    EXPECT_EQ(popupRect(), "none");
}

TEST_F(Popups, ARolloversStaysWhileTheMouseIsOverItAndThenClosesWithoutItsCommand) {
    EXPECT_EQ(rollover({{"command", "f"}, {"yOffset", 5}}).describe(), R"( contents="fill" command)");
    moveMouse(manager, 110, 110);
    moveMouse(manager, 149, 149);
    // The popup stays where the first move put it, at 110 and 110 + 5, and does not follow the
    // mouse to 149. The rollover ends before 150, so the next move closes it.
    EXPECT_EQ(popupRect(), "110,115,200,40");
    moveMouse(manager, 150, 120);
    EXPECT_EQ(popupRect(), "none");

    moveMouse(manager, 110, 110);
    releaseMouse(manager, 110, 110);
    EXPECT_EQ(popupRect(), "none");
    moveMouse(manager, 110, 110);
    manager.pushModal("dialog");
    EXPECT_EQ(popupRect(), "none");
    // Three openings ran the contents three times. Leaving, a lone release and a new modal closed
    // the popup without the command.
    EXPECT_EQ(scriptLog(), Lines(3, "runString fill"));
}

TEST_F(Popups, AClickRunsTheRolloversCommandOrItsClickText) {
    rollover({{"command", "f"}});
    moveMouse(manager, 110, 110);
    pressAndRelease();
    EXPECT_EQ(scriptLog(), (Lines{"runString fill", "runInMain f"}));

    manager.screen()->addChild(makeRolloverWindow(manager, {100, 100, 50, 50}, "fill", "Go()", 0, -1));
    moveMouse(manager, 110, 110);
    // The x of 0 is used as it stands, while -1 leaves y at the mouse, 110.
    EXPECT_EQ(popupRect(), "0,110,200,40");
    pressAndRelease();
    EXPECT_EQ(scriptLog(), (Lines{"runString fill", "runString Go()"}));
    EXPECT_EQ(popupRect(), "none");
}

TEST_F(Popups, AnOwnerMayNarrowTheAreaAndHearTheClick) {
    struct Owner : Window, PopupClickTarget {
        using Window::Window;
        void onPopupClick() override { ++clicks; }
        // The area passed to openPopup is the whole canvas, so only this answer can close the
        // popup: 119 keeps it and 120 does not.
        bool keepsPopupOpen(int x, int) override { return x < 120; }
        int clicks = 0;
    };
    const Owner& owner = *manager.screen()->emplaceChild<Owner>();
    manager.openPopup(owner.id, gfx::kCanvasRect, "fill", 300, 300);
    moveMouse(manager, 119, 110);
    pressAndRelease();
    EXPECT_EQ(owner.clicks, 1);

    manager.openPopup(owner.id, gfx::kCanvasRect, "fill", 300, 300);
    moveMouse(manager, 120, 110);
    EXPECT_EQ(popupRect(), "none");
}

TEST_F(Popups, AreasASoundAndADefaultOffsetComeOnlyWithTheirOptions) {
    const MapStyle style{{"rolloverSound", "tick"},
                         {"area.1", Numbers{0, 0, 10, 10}},
                         {"area.2", Numbers{20, 20, 30, 30}},
                         {"area.4", Numbers{0, 0, 50, 50}}};
    manager.soundNameHook = [](const std::string& name) { return name + ".ogg"; };
    Window& plain = rollover(style);
    moveMouse(manager, 110, 110);
    EXPECT_EQ(popupRect(), "110,110,200,40");
    manager.clearHover();
    manager.destroyWindow(&plain);

    manager.options.rolloverOffsetRight = true;
    Window& shifted = rollover(style);
    moveMouse(manager, 110, 110);
    // The option puts the popup 20 to the right of the mouse: 110 + 20 = 130.
    EXPECT_EQ(popupRect(), "130,110,200,40");
    EXPECT_EQ(sounds, Lines{});
    manager.clearHover();
    manager.destroyWindow(&shifted);

    manager.options.rolloverAreasAndSound = true;
    rollover(style);
    moveMouse(manager, 110, 110);
    // The mouse is at 10,10 inside the rollover. The first area ends just before that point and
    // the second starts at 20,20, so nothing opens until the next move.
    EXPECT_EQ(popupRect(), "none");
    moveMouse(manager, 120, 120);
    EXPECT_EQ(popupRect(), "140,120,200,40");
    EXPECT_EQ(sounds, Lines{"tick.ogg (rollover)"});
}

}  // namespace
}  // namespace kestrel::ui
