/*
 * Drives buttons with mouse input and compares their layers, states and the log of the script
 * sink. A click logs its sound, result and command at once, while the press and close messages
 * wait in the manager until they are pumped, so many tests look at the log once before `frame` and
 * once after. The later tests let the command destroy the button or change the modals between
 * those two moments.
 */
#include "ui/widgets/button_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using test::click;
using test::moveMouse;
using test::pressMouse;
using test::releaseMouse;

// Children are listed newest first, so the names come in the reverse of their creation order.
std::string shownChildren(const Window& window) {
    std::string names;
    for (const auto& child : window.children) {
        if (child->isVisible()) names += child->name;
    }
    return names;
}

class Buttons : public UiTest {
protected:
    Buttons() { writeImage("look.png", 40, 20); }

    // Keys in `style` win over the defaults given here.
    ButtonWindow& button(const MapStyle& style, const BuildChildren& children = {}) {
        return add<ButtonWindow>("Button", with(at({0, 0, 40, 20}, {{"name", "ok"}}), style), children);
    }

    /// A closing button with a command, in a dialog whose id is 2. Its sounds go into the scripts' log.
    ButtonWindow& closingButton(const MapStyle& style = {}) {
        manager.soundHook = [this](const std::string& sound, bool) { sink.log.push_back("sound " + sound); };
        manager.pushModal("dialog");
        manager.addWatcher({manager.screen()->id, kCloseWindow,
                            [this](const Message& message) { sink.log.push_back("close " + message.name); }});
        return button(with({{"close", true}, {"command", "f"}, {"sound", "click"}}, style));
    }

    // What the click itself logs. The press and the closing are posted, and show up when messages
    // are pumped.
    const Lines stepsOfAClick{"sound click", "set gReturnValue=ok", "message 8 LuaAction:ok", "command f"};
};

using Layers = UiTest;

TEST_F(Layers, AChildJoinsTheCurrentLayerOrAllOfThem) {
    auto& layered = *manager.screen()->emplaceChild<LayeredWindow>(2);
    // There are two layers, so a child added under 2 joins neither and is never shown by a
    // selection, while one added under -1 joins both. For showing, -1 gives the same children as
    // layer 0.
    for (const auto& [layer, name] : {std::pair{0, "a"}, {1, "b"}, {2, "nowhere"}, {-1, "*"}}) {
        layered.selectLayer(layer);
        layered.emplaceChild<Window>()->name = name;
    }
    for (const auto& [layer, shown] : {std::pair{1, "*b"}, {2, ""}, {-1, "*a"}, {0, "*a"}}) {
        layered.selectLayer(layer);
        EXPECT_EQ(shownChildren(layered), shown) << layer;
    }
    named("b").setVisible(true);
    // Layer 0 is already current, so selecting it again leaves the children alone and b stays
    // visible.
    layered.selectLayer(0);
    EXPECT_EQ(shownChildren(layered), "*ba");
}

// 17 is 16 + 1, so its low bits give 1, a toggle. 2.9 is cut to 2, a radio. A push button ignores
// `on` and stays on layer 0.
TEST_F(Buttons, TheKindIsInTheLowFourBitsOfTheType) {
    const std::pair<double, const char*> cases[] = {{17, " type=toggle state=0 layer=1 on"},
                                                    {2.9, " type=radio state=0 layer=1 on"},
                                                    {3, " type=push state=0 layer=0"}};
    for (const auto& [type, text] : cases) EXPECT_EQ(button({{"type", type}, {"on", true}}).describe(), text);
}

TEST_F(Buttons, GrowToTheirImagesAndReuseOneForAMissingLook) {
    // The 40x20 look at scale 2 gives 80x40. The empty second look gets no child of its own, so
    // the pressed button shows image0 again.
    ButtonWindow& push = button({{"w", 0}, {"scale", 2}, {"graphics", Strings{"look", "", "look", "look"}}}, [&] {
        add("Text", {{"name", "label"}, {"label", "#Go"}});
    });
    EXPECT_EQ(str(push.rect), "0,0,80,40");
    EXPECT_EQ(push.children.size(), 3U);
    EXPECT_EQ(shownChildren(push), "labelimage0");
    moveMouse(manager, 5, 5);
    EXPECT_EQ(shownChildren(push), "labelimage2");
    pressMouse(manager, 5, 5);
    EXPECT_EQ(shownChildren(push), "labelimage0");
    push.resetState();
    EXPECT_EQ(push.currentLayer(), 0);
    EXPECT_FALSE(manager.isCaptured(push.id));

    EXPECT_EQ(push.label(), "Go");
    push.setLabel("Stop");
    EXPECT_EQ(named("label").label(), "Stop");
    // The button's own name does not count in the search for its label.
    EXPECT_EQ(button({{"name", "label"}}).label(), "");
}

// Layers 0 and 1 are off and on, 2 and 3 the same under the mouse. Hover, press, release and leave
// give 2, 1, 3, 1 the first time: the press already shows on. The second round starts from on, so
// its press shows 0.
TEST_F(Buttons, APressedToggleShowsTheLookThatItWillHave) {
    const ButtonWindow& toggle = button({{"type", 1}});
    std::string layers;
    for (int clicks = 0; clicks < 2; ++clicks) {
        for (const auto step : {moveMouse, pressMouse, releaseMouse}) {
            step(manager, 5, 5);
            layers += std::to_string(toggle.currentLayer());
        }
        moveMouse(manager, 100, 100);
        layers += std::to_string(toggle.currentLayer()) + ' ';
    }
    EXPECT_EQ(layers, "2131 3020 ");
}

TEST_F(Buttons, OnlyAPressAndAReleaseInsideMakeAClick) {
    const ButtonWindow& ok = button({{"sound", "click"}, {"rolloversound", "over"}});
    pressMouse(manager, 5, 5);
    releaseMouse(manager, 100, 5);
    EXPECT_EQ(ok.state(), ButtonWindow::State::kNormal);

    // A press that began outside makes no click, even when the release is inside. The two moves
    // inside give a single rollover sound.
    pressMouse(manager, 100, 5);
    moveMouse(manager, 5, 5);
    moveMouse(manager, 6, 5);
    releaseMouse(manager, 5, 5);
    EXPECT_EQ(take(sounds), Lines{"over (rollover)"});
    EXPECT_EQ(scriptLog(), Lines{});

    click(manager, 5, 5);
    EXPECT_EQ(sounds, (Lines{"over (rollover)", "click"}));
    EXPECT_EQ(scriptLog(), Lines{"message 3 ok"});
    // No dialog is open, so the press is addressed to the screen.
    EXPECT_EQ(sink.messages.back().target, manager.screen()->id);
}

TEST_F(Buttons, AHitMaskDecidesWhereTheyReact) {
    // Two pixels are stretched over 40, so the first covers x from 0 up to 20. One channel of 20
    // is enough to react, three of 19 are not.
    const auto shade = [](int x, int) { return x == 0 ? test::Rgba{0, 20, 0, 255} : test::Rgba{19, 19, 19, 255}; };
    assets.write("mask.png", gfx::encodePng(test::paintImage(2, 1, shade)));
    probe("behind", {0, 0, 40, 20});
    EXPECT_EQ(button({{"mask", "mask"}}).describe(), " type=push state=0 layer=0 mask");
    click(manager, 20, 5);
    EXPECT_EQ(scriptLog(), Lines{});
    // Just the move falls through to the window behind. The press and the release do not reach it,
    // though the button makes no click of them.
    EXPECT_EQ(events, Lines{"behind move 20,5"});
    click(manager, 19, 5);
    EXPECT_EQ(scriptLog(), Lines{"message 3 ok"});
}

// The groups are {0}, {1, 2, 3} and {4, 5}, and the plain windows between the radios do not split
// them. Styles may switch on several of a group; a click on 2 then clears 1 and 3, which turns
// 111111 into 101011.
TEST_F(Buttons, ARadioClearsOnlyItsOwnGroup) {
    std::vector<ButtonWindow*> radios;
    for (const bool beginGroup : {false, true, false, false, true, false}) {
        radios.push_back(&button({{"type", 2}, {"on", true}, {"beginGroup", beginGroup}, {"y", 20.0 * radios.size()}}));
        add("Window", {});
    }
    const auto statesAfterClick = [&](float index) {
        click(manager, 5, 20 * index);
        std::string states;
        for (const ButtonWindow* radio : radios) states += radio->toggleState() ? '1' : '0';
        return states;
    };
    EXPECT_EQ(statesAfterClick(0), "111111");
    EXPECT_EQ(statesAfterClick(2), "101011");
    EXPECT_EQ(statesAfterClick(2), "101011");
    EXPECT_EQ(statesAfterClick(1), "110011");
    EXPECT_EQ(statesAfterClick(5), "110001");
    EXPECT_EQ(radios[2]->currentLayer(), 0);
}

TEST_F(Buttons, AClosingOneSoundsSetsTheResultAndRunsItsCommandBeforeItsMessagesArrive) {
    closingButton();
    click(manager, "ok");
    EXPECT_EQ(take(sink.log), stepsOfAClick);
    // The dialog is still on the stack beside the screen: it closes when the frame pumps the
    // messages.
    EXPECT_EQ(manager.modalStack().size(), 2U);
    frame();
    EXPECT_EQ(scriptLog(), (Lines{"close        2", "message 3 ok", "message 6        2"}));
    EXPECT_EQ(manager.topModal(), manager.screen());
}

TEST_F(Buttons, OneThatItsCommandDestroysPostsNoPressAndDoesNotToggle) {
    ButtonWindow& ok = closingButton({{"type", 1}});
    sink.actions["f"] = [&] { manager.destroyWindow(&ok); };
    click(manager, "ok");
    EXPECT_EQ(take(sink.log), stepsOfAClick);
    // `ok` may still be read here, because destroyed windows are flushed in `frame`.
    EXPECT_FALSE(ok.toggleState());
    frame();
    click(manager, 5, 5);
    EXPECT_EQ(scriptLog(), (Lines{"close        2", "message 6        2", "message 4 mouse:up"}));
}

TEST_F(Buttons, OneWhoseCommandOpensAModalLosesItsHoverAndClosesBoth) {
    const ButtonWindow& ok = closingButton();
    sink.actions["f"] = [&] { manager.pushModal("question"); };
    click(manager, "ok");
    EXPECT_EQ(take(sink.log), stepsOfAClick);
    EXPECT_EQ(ok.state(), ButtonWindow::State::kNormal);
    frame();
    // The question got id 4, after dialog 2 and button 3. Both modals close, the upper one first.
    EXPECT_EQ(scriptLog(), (Lines{"close        2", "message 3 ok", "message 6        4", "message 6        2"}));
}

TEST_F(Buttons, SendToParentReachesTheModalBelowEvenWhenTheCommandClosedTheDialog) {
    const WindowId below = manager.pushModal("below")->id;
    manager.pushModal("dialog");
    button({{"sendToParent", true}, {"command", "f"}});
    // The dialog is gone by the time the command returns, yet the press must still carry the id of
    // `below`.
    sink.actions["f"] = [&] { manager.popModal("dialog"); };
    click(manager, "ok");
    manager.pumpMessages();
    EXPECT_EQ(sink.messages.back(), (Message{kButtonPress, "ok", below}));
}

TEST_F(Buttons, CloseTheirDialogWithoutAScriptSink) {
    closingButton();
    manager.scriptSink = nullptr;
    click(manager, "ok");
    frame();
    EXPECT_EQ(manager.topModal(), manager.screen());
}

}  // namespace
}  // namespace kestrel::ui
