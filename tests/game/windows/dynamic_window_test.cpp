/*
 * Checks a window that fills itself by running a Lua file and can be rebuilt, either by name
 * through a native or whenever text is typed. The scripts count their own runs in `builds`, so the
 * tests can tell a rebuild from a window that was left alone. They also cover a script that tries
 * to rebuild the window it is running for.
 */
#include "game/windows/dynamic_window.h"

#include <gtest/gtest.h>

#include "game/window_types.h"
#include "script/native.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

class Dynamic : public test::ScriptFixture, public testing::Test {
protected:
    Dynamic() {
        // Each run names its window after the count, so page1, page2 and page3 show which build
        // made them.
        assets.write("page.lua", "builds = (builds or 0) + 1 MakeDialog{Window{name='page' .. builds, w=70, h=30}}");
        // Asks for a rebuild of its own window while that window is still being built, and keeps
        // the answer in `inner`.
        assets.write("again.lua", "dofile('page.lua') inner = Update('self')");
        module.windowTypes.emplace_back("DynamicWindow");
        start();
        // Registered after start() because the window type needs the running script context.
        script::registerWindowType<DynamicWindow>(context, "DynamicWindow", std::ref(context), "test");
        script::registerNative(L, context, "Update", [](script::NativeCall& call) {
            return call.results(DynamicWindow::updateNamed(call.context().windows, call.string(1)));
        });
        // Drops the lines logged so far, so that the tests can compare the whole log.
        takeLog();
    }

    void type(const std::string& text) {
        run("MakeDialog{TextEdit{name='edit', w=200, h=20}} SetFocus('edit')");
        test::typeText(manager, text);
        settle();
    }
};

TEST_F(Dynamic, RebuildsEveryWindowOfANameFromTheScreenUp) {
    // Neither window builds yet: the first has init=false and the second has no contents. Only the
    // one in the modal does, which makes page1.
    run("MakeDialog{DynamicWindow{name='d', contents='page.lua', init=false}, DynamicWindow{name='d'}}");
    run("PushModal('top') MakeDialog{DynamicWindow{name='d', contents='page.lua'}}");
    EXPECT_EQ(eval("builds"), "1");

    // Two windows are rebuilt, as the one without contents does not count. The screen comes before
    // the modal, so it gets page2 and the modal page3, in place of page1.
    EXPECT_EQ(eval("Update('d')"), "2");
    EXPECT_EQ(manager.findByName("page1"), nullptr);
    EXPECT_NE(manager.screen()->findByName("page2"), nullptr);
    const ui::Window* top = manager.findInTopModal("page3")->parent;
    EXPECT_EQ(top->rect, (gfx::RectI{0, 0, 70, 30}));
    EXPECT_EQ(top->describe(), R"( contents="page.lua" builds=2)");
}

TEST_F(Dynamic, RebuildsOnTypingWithoutReenteringItself) {
    run("MakeDialog{DynamicWindow{name='self', contents='again.lua', ontext=true, init=false}}");
    type("ab");
    // Two typed letters give two builds, and each nested Update is refused with 0. Without that
    // guard the script would call itself without end.
    EXPECT_EQ(eval("builds, inner"), "2, 0");
    EXPECT_EQ(timesLogged("[test] DynamicWindow 'self': rebuild ignored, its script is still running"), 2);
    EXPECT_EQ(manager.findByName("self")->describe(), R"( contents="again.lua" builds=2 ontext runs=2)");
}

TEST_F(Dynamic, RunsItsScriptInPlaceOfARebuildButOnlyWithOntext) {
    run("runs = '' MakeDialog{DynamicWindow{contents='page.lua', ontext=true, script='runs = runs .. 1'},"
        "DynamicWindow{script='runs = runs .. 2'}, DynamicWindow{script='runs = runs .. 3'}}");
    type("a");
    // The first window built its page once on opening; typing then ran its script and left
    // `builds` at 1. The other two lack `ontext`, and the notice about that appears once for both.
    EXPECT_EQ(eval("runs, builds"), "1, 1");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[test] DynamicWindow: `script` without `ontext` never runs"});
}

}  // namespace
}  // namespace kestrel::game
