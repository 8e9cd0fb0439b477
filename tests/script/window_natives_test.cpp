/*
 * Builds windows from script snippets and checks how the window natives look names up, change
 * windows, post messages and run transitions. The results are read from the window manager, from
 * values evaluated in the script or from the log. Posted messages are seen after settle(), and
 * transitions move on with frame(), so the tests check the state between those calls.
 */
#include "support/gfx/images.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

class WindowNatives : public ScriptTest {
protected:
    WindowNatives() {
        assets.write("box.png", solidPng(40, 20));
        start();
    }

    ui::Window& window(std::string_view name) {
        ui::Window* found = manager.findByName(name);
        if (!found) throw std::runtime_error("no window " + std::string(name));
        return *found;
    }

    std::pair<int, int> position(std::string_view name) { return {window(name).rect.x, window(name).rect.y}; }
};

TEST_F(WindowNatives, AMissingTypeIsReportedOnceAndStillBuilt) {
    run(R"(AddWindowType('Odd')
           MakeDialog{Odd{name = 'a', w = 5, h = 6}, Odd{name = 'b', w = 7, h = 8, Window{name = 'c', w = 1, h = 2}}}
           DoWindow{name = 'plain', w = 400, h = 90})");
    EXPECT_EQ(takeLog(), Lines{"[unimplemented-type] Odd"});
    EXPECT_EQ(window("c").parent, &window("b"));
    EXPECT_EQ(window("plain").parent, manager.screen());
    // DoWindow left plain as the window to measure: 400 / (3 + 1) gives steps of 100, and 90 / (2
    // + 1) steps of 30.
    expectValues({{"unpack(DistributeX(3))", "100, 200, 300"}, {"unpack(DistributeY(2))", "30, 60"}});
}

TEST_F(WindowNatives, ModalsAreNamedByIdTextAndTakeTheirScriptsName) {
    assets.write("ui/next.lua", "MakeDialog{Window{name = 'new', w = 30, h = 40}}");
    // The depth counts the screen too, so two pushed modals make 3, and popping an unknown name
    // changes nothing. The id still pops the first modal after its content has been swapped.
    run("id = PushModal('first') MakeDialog{Window{name = 'old'}} PushModal('second') PopModal('unknown')");
    expectValues({{"string.len(id), GetWindowDepth()", "8, 3"}});
    run("PopModal('second') SwapToModal('ui/next.lua')");
    EXPECT_EQ(manager.findByName("old"), nullptr);
    EXPECT_EQ(manager.topModal()->scriptName, "ui/next.lua");
    EXPECT_EQ(manager.topModal()->rect, (gfx::RectI{0, 0, 30, 40}));
    run("PopModal(id)");
    EXPECT_EQ(eval("GetWindowDepth()"), "1");
}

TEST_F(WindowNatives, MessagesGoThroughTheQueue) {
    std::vector<ui::WindowId> targets;
    manager.addWatcher({manager.screen()->id, 1001, [&](const ui::Message& m) { targets.push_back(m.target); }});
    run(R"(local m = CreateNamedMessage(1001, 7)
           PostMessageToParent(m) PushModal('top') PostMessageToParent(m) PostMessage(m)
           PostMessage(nil) PostMessage(5) PostMessageToParent())");
    EXPECT_TRUE(targets.empty());
    settle();
    // The screen has no parent, so the first message has no target; with top pushed the parent is
    // the screen; PostMessage itself names no target.
    EXPECT_EQ(targets, (std::vector<ui::WindowId>{ui::kNoWindow, manager.screen()->id, ui::kNoWindow}));
    EXPECT_EQ(eval("unpack(received)"), "1001 7, 1001 7, 1001 7");
    EXPECT_EQ(takeLog(), (Lines{"[lua-arg] PostMessage arg 1: expected a message, got nil",
                                "[lua-arg] PostMessageToParent arg 1: expected a message, got no value"}));
}

TEST_F(WindowNatives, FillWindowReplacesChildrenAndRestoresTheCreationParent) {
    // The script leaves a GenericCreate open and then fails; level 0 keeps the place out of the
    // message, so the log reads just 'late'.
    assets.write("fill.lua", "MakeDialog{Window{name = 'new'}} GenericCreate{name = 'left open'} error('late', 0)");
    assets.write("modal.lua", "PushModal('inner')");
    run("MakeDialog{Window{name = 'panel', Window{name = 'old'}}} PushModal('top')");
    run("FillWindow('nobody', 'fill.lua') FillWindow('panel') FillWindow({}, 'fill.lua')");
    EXPECT_NE(manager.findByName("old"), nullptr);

    runInMain("FillWindow('panel', 'fill.lua')");
    EXPECT_EQ(takeLog(), Lines{"[lua-error] late"});
    EXPECT_EQ(host->state(), script::MainState::kWaitingForMessage);
    EXPECT_EQ(manager.findByName("old"), nullptr);
    EXPECT_EQ(window("new").parent, &window("panel"));
    EXPECT_EQ(manager.currentParent(), manager.topModal());

    // Here the filling script pushes a modal itself, and the creation parent becomes that modal,
    // not the one from before the call.
    run("GenericCreate{} GenericCreate{} FillWindow('panel', 'modal.lua')");
    EXPECT_EQ(manager.currentParent()->name, "inner");
}

TEST_F(WindowNatives, EachNativeLooksInItsOwnScope) {
    // These four look in the top modal only, so low, which lies beneath it, keeps its label and
    // place and is not destroyed.
    run(R"(MakeDialog{Text{name = 'low', label = '#kept', x = 1, y = 2}} PushModal('top')
           SetLabel('low', 'changed') SetPosition('low', 50, 50) DestroyWindow('low') SetFocus('low'))");
    EXPECT_EQ(window("low").label(), "kept");
    EXPECT_EQ(position("low"), std::pair(1, 2));
    EXPECT_EQ(manager.focusId(), ui::kNoWindow);
    expectValues(
        {{"GetLabel('low')", "low_is_not_found"},
         {"EnableWindow('low', false), EnableWindow('none', true), EnableWindow('', true)", "true, false, false"}});
    // These two do reach low. Positions are truncated towards zero, and 510 / 255 gives an alpha
    // of 2, with no cut at 1.
    run("SetWindowPos('low', 80000.9, -3.7) SetAlpha('low', 510)");
    EXPECT_FALSE(window("low").isVisible());
    EXPECT_EQ(position("low"), std::pair(80000, -3));
    EXPECT_EQ(window("low").alpha, 2);

    // A function inside the constructor runs with box as its scope: beside lies outside and
    // survives, while gone and in are found.
    run(R"(MakeDialog{Window{name = 'beside'}, Window{name = 'box', Window{name = 'in'}, Window{name = 'gone'},
               function() DestroyWindow('beside') DestroyWindow('gone') SetFocus('in') end}})");
    EXPECT_NE(manager.findByName("beside"), nullptr);
    EXPECT_EQ(manager.findByName("gone"), nullptr);
    EXPECT_EQ(manager.focusId(), window("in").id);
}

TEST_F(WindowNatives, LabelsAndBitmaps) {
    run("MakeDialog{Text{name = 'text'}, Bitmap{name = 'art'}} SetLabel('text', 12) SetLabel('art', 'x')");
    expectValues({{"GetLabel('text'), GetLabel('art')", "12, art_is_not_a_TText_window_or_TButton"},
                  {"ImageLoaded('art'), ImageLoaded('none')", "false, false"},
                  {"StripKeyFromLabel('E&xit')", "Exit, x"},
                  {"StripKeyFromLabel('A&&B')", "A&B, &"},
                  {"StripKeyFromLabel('Go&')", "Go, "},
                  {"StripKeyFromLabel('Save')", "Save, "}});
    // Scale 2 makes the 40 by 20 image 80 by 40, and kCenter on the 800 wide screen gives (800 -
    // 80) / 2 = 360.
    run("SetBitmap('art', 'box', 2) SetPosition('art', kCenter, 10)");
    EXPECT_EQ(eval("ImageLoaded('art')"), "true");
    EXPECT_EQ(window("art").rect, (gfx::RectI{360, 10, 80, 40}));
}

TEST_F(WindowNatives, ButtonsTakeCommandsStatesAndHotKeys) {
    // The first command of b is Lua's error function, which SetCommand replaces; the later 5 is
    // reported and leaves the new function in place. The hot key also selects b, which turns a
    // off.
    run(R"(MakeDialog{BeginGroup(), Button{name = 'a', type = kRadio, w = 9, h = 9, on = true},
                      Button{name = 'b', type = kRadio, x = 20, w = 9, h = 9, command = error}}
           SetCommand('b', function() DebugOut('pressed') end) SetCommand('b', 5) RegisterHotkey('@F2', 'b'))");
    EXPECT_EQ(timesLogged("[lua-arg] SetCommand arg 2: expected function or table, got number"), 1);
    pressKey(manager, {"F2"});
    EXPECT_EQ(timesLogged("[debug] pressed"), 1);
    EXPECT_EQ(eval("GetButtonToggleState('a'), GetButtonToggleState('b')"), "false, true");
    run("SetButtonToggleState('a', 1)");
    EXPECT_EQ(eval("GetButtonToggleState('a'), GetButtonToggleState('b')"), "true, false");

    pressMouse(manager, 22, 2);
    ASSERT_TRUE(manager.isCaptured(window("b").id));
    run("EnableWindow('b', false)");
    EXPECT_FALSE(manager.isCaptured(window("b").id));
}

TEST_F(WindowNatives, ALayeredLabelReachesFourLayersAndKeepsTheShownOne) {
    // label0 is a Bitmap and label1 is absent, yet neither stops the search, which ends after
    // label3. Hovering shows layer 2, and setting label3 must not bring layer 3 up.
    run(R"(MakeDialog{Button{name = 'b', w = 9, h = 9, SelectLayer(0), Bitmap{name = 'label0'},
               SelectLayer(2), Text{name = 'label2'}, SelectLayer(3), Text{name = 'label3'}, Text{name = 'label4'}}})");
    moveMouse(manager, 2, 2);
    run("SetLayeredLabel('b', 'new') SetLayeredLabel('label4', 'new')");
    EXPECT_EQ(eval("GetLabel('label2'), GetLabel('label3'), GetLabel('label4')"), "new, new, ");
    EXPECT_TRUE(window("label2").isVisible());
    EXPECT_FALSE(window("label3").isVisible());
}

class Transitions : public WindowNatives {
protected:
    Transitions() {
        // Animate fills in art as the window and counts each onend in ends, so a test can tell how
        // many were called.
        run(R"(MakeDialog{Bitmap{name = 'art', image = 'box', x = 10, y = 20}, Window{name = 'wide', w = 803, h = 9}}
               ends = 0
               function Animate(t)
                   t.window, t.onend = t.window or 'art', function() ends = ends + 1 end
                   Transition(t)
               end)");
        frame(1000);
    }
};

TEST_F(Transitions, FadeOverTheirTimeAndThenCallOnEnd) {
    // The string '200.9' becomes 200, so at 100 the alpha is half of 0.5. The center_ prefix moves
    // x to (800 - 40) / 2 = 380.
    run("Animate{'center_fadein', alpha = 0.5, time = '200.9'}");
    EXPECT_FALSE(window("art").isVisible());
    EXPECT_EQ(window("art").alpha, 0);
    EXPECT_EQ(position("art"), std::pair(380, 20));
    frame(100);
    EXPECT_FLOAT_EQ(window("art").alpha, 0.25);
    frame(100);
    EXPECT_EQ(eval("ends"), "1");

    // Neither the default style's time nor the alpha behind the metatable is used: 25 of the usual
    // 100 leaves 1 - 0.25 = 0.75.
    run("SetDefaultStyle{time = 5} Animate(setmetatable({'fadeout'}, {__index = {alpha = 9}}))");
    frame(25);
    EXPECT_FLOAT_EQ(window("art").alpha, 0.75);
}

TEST_F(Transitions, MoveAndZoom) {
    run("Animate{'swipe', starty = 100.9, endy = 200}");
    frame(50);
    EXPECT_EQ(position("art"), std::pair(10, 150));
    frame(50);
    // The negative time ends the path on the next frame. The string entry is skipped, 'x' counts
    // as 0 and the nil ends the list, so the last point is (70, 0) and not (5, 5).
    run("Animate{'path', time = -5, path = {{0, 0}, 'skipped', {1, 1}, {2, 2}, {70, 'x'}, nil, {5, 5}}}");
    frame(0);
    EXPECT_EQ(position("art"), std::pair(70, 0));
    run("Animate{'zoomin'}");
    frame(50);
    EXPECT_EQ(window("art").rect.w, 20);
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(Transitions, ThatCannotRunNeverCallOnEnd) {
    run(R"(Animate{'center', window = 'wide'} Animate{'path'} Animate{'spin', window = 'nobody'}
           Animate{'wobble'} Animate{'wobble'} Animate{5}
           Animate{'zoomin', window = 'wide'} Animate{'zoomin', window = 'wide'}
           PushModal('top') Animate{'fadein'})");
    frame(500);
    // (800 - 803) / 2 is -1.5, which is rounded down.
    EXPECT_EQ(window("wide").rect.x, -2);
    // Both calls come from the two zoomins; the missing path, the missing window, the unknown
    // styles and the art covered by a modal add none.
    EXPECT_EQ(eval("ends"), "2");
    EXPECT_EQ(takeLog(), (Lines{"[transition] unknown style 'wobble': nothing happens and onend is not called",
                                "[transition] unknown style '': nothing happens and onend is not called",
                                "[transition] zoomin on a window that is not a Bitmap: no zoom, onend still runs"}));
}

}  // namespace
}  // namespace kestrel::test
