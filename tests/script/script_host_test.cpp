/*
 * Drives the script host, which runs the game's main function as a coroutine, through boot,
 * waiting, commands, suspension, errors and death. A test starts a Main from Lua source, delivers
 * messages and commands or runs frames, and compares the log, the state and the text of
 * describe(). What wakes Main depends on its state: a waiting one takes a message at once, a
 * yielded one goes on with a frame, and a suspended one needs the token it was given. The order of
 * the calls in a test is therefore part of what it checks.
 */
#include "script/loader.h"
#include "script/native.h"
#include "support/assets/asset_writers.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

using script::MainState;

class Host : public ScriptTest {
protected:
    script::LuaRef function(const char* global) { return context.global(global).ref(); }

    // The message lives on this stack frame, so the pointer is good just for the length of the
    // call. Without a command the message goes alone.
    void deliver(int type, const std::string& name, const script::LuaRef* command = nullptr) {
        const ui::Message message{type, name};
        host->deliver(&message, command);
    }

    // On failure the whole description is shown, since the part looked for would say little by
    // itself.
    testing::AssertionResult describes(std::string_view part) const {
        const std::string text = host->describe();
        return text.find(part) != std::string::npos ? testing::AssertionSuccess() : testing::AssertionFailure() << text;
    }

    /// `Suspend()` leaves its token in the global `token`.
    void addSuspendNative() {
        // The tests call this before start(), so that the registrar is in the module when the host
        // boots.
        module.registrars.emplace_back([](lua_State* thread, script::ScriptContext& scripts) {
            registerNative(thread, scripts, "Suspend", [](script::NativeCall& call) {
                const std::uint64_t token = call.context().host->suspendMain(call.lua());
                // Stored before the yield, because nothing after lua_yield runs in this function
                // and the test needs the token to wake Main.
                call.context().setGlobal("token", token);
                // Token 0 means that Main could not be suspended, as under pcall; the call then
                // returns no values. Lua requires lua_yield to be the return expression of a C
                // function.
                return token != 0 ? lua_yield(call.lua(), 0) : 0;
            });
        });
    }
};

TEST_F(Host, BootLoadsSettingsStringsAndGlobalsBeforeTheMainScript) {
    // The file says 0 for both flags, yet both read 1 below: cheatmode because the configuration
    // pins it, hiscorelocal without being pinned.
    assets.write("settings.xml", writeSettings({{"version", "1.2"}, {"cheatmode", "0"}, {"hiscorelocal", "0"}}));
    assets.write("strings.xml", writeSpreadsheet({{"hello", "Hi %1%"}}));
    // `seen` is computed while the chunk itself runs, before the Main it returns, so settings,
    // strings and globals must be loaded by then. It joins "ver 1.2" and "Hi 800", the latter with
    // kGameWidth put in for %1%.
    assets.write("ui/mainloop.lua", "seen = gVersionString .. GetString('hello', kGameWidth) return function() end");
    context.config = {.values = {{"cheatmode", "1"}}, .pinned = {"cheatmode"}};
    start();
    expectValues({{"seen", "ver 1.2Hi 800"},
                  {"GetConfig('cheatmode'), GetConfig('hiscorelocal')", "1, 1"},
                  {"kScreenWidth, kScreenHeight, kGameHeight, kGameScale", "800, 600, 600, 1"}});
    EXPECT_TRUE(host->returned());
    EXPECT_EQ(takeLog(), Lines{"[script] Main returned"});
}

TEST(HostBoot, VersionFallsBackOnTheGameTitleOnlyWhereTheGameAsks) {
    const std::tuple<bool, std::string, std::string> cases[] = {
        {false, "", "ver "}, {true, "", "The Title"}, {true, "7", "ver 7"}};
    // The title replaces the whole text, prefix included, and only if the flag is set and the
    // version is empty.
    for (const auto& [fromTitle, version, expected] : cases) {
        ScriptFixture game;
        game.module.gameInfo.versionFromGameTitle = fromTitle;
        game.assets.write("strings.xml", writeSpreadsheet({{"gametitle", "The Title"}}));
        game.context.config.values["version"] = version;
        game.start();
        EXPECT_EQ(game.eval("gVersionString"), expected);
    }
}

TEST(HostBoot, FailsOnlyWhenTheMainScriptCannotBeLoaded) {
    struct Case {
        const char* mainScript;
        bool boots;
        const char* line;
    };
    // A file that is missing or does not parse fails the boot. One that raises an error or returns
    // no function still boots, but with a dead Main.
    const Case cases[] = {
        {nullptr, false, "[engine-error] ui/mainloop.lua: cannot open ui/mainloop.lua"},
        {"return +", false, "[engine-error] ui/mainloop.lua: ui/mainloop.lua:1: "},
        {"error('early')", true, "[lua-error] ui/mainloop.lua:1: early"},
        {"error({})", true, "[lua-error] (error object is not a string)"},
        {"return {}", true, "[script] ui/mainloop.lua did not return a function; no Main to run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFixture game;
        if (c.mainScript) game.assets.write("ui/mainloop.lua", c.mainScript);
        // This test makes its own host instead of using game.start(), so it must set the module
        // itself; start() fails without one.
        game.context.module = &game.module;
        script::ScriptHost host(game.context);
        EXPECT_EQ(host.start(), c.boots);
        EXPECT_EQ(game.timesLogged(c.line), 1);
        EXPECT_EQ(host.state(), c.boots ? MainState::kDead : MainState::kNotStarted);
        EXPECT_FALSE(host.returned());
        // The stack must be level again on the failing paths too.
        EXPECT_EQ(lua_gettop(game.L), 0);
    }
}

TEST_F(Host, NeedsAModuleAndUnhooksItself) {
    {
        // The inner scope destroys the host, so that the checks after it can see both hooks
        // cleared.
        script::ScriptHost bare(context);
        EXPECT_FALSE(bare.start());
    }
    EXPECT_EQ(takeLog(), Lines{"[engine-error] no game module"});
    EXPECT_EQ(context.host, nullptr);
    EXPECT_EQ(manager.scriptSink, nullptr);
}

TEST(HostWaits, TimeOutByTheNumberOfArguments) {
    constexpr int kNever = 0;
    // Frames are 10 ms long. A wait of 30 ends in frame 3, but 31 needs the frame at 40. Zero,
    // nil, negative and 0/0 all end in the next frame, and '20' counts as a number. With no
    // argument or with two there is no timeout.
    const std::pair<std::string, int> framesUntilWake[] = {
        {"0", 1}, {"nil", 1}, {"-5", 1}, {"0/0", 1}, {"30", 3}, {"31", 4}, {"'20'", 2}, {"", kNever}, {"1, 2", kNever}};
    for (const auto& [arguments, expected] : framesUntilWake) {
        ScriptFixture game;
        game.start("HandleGetMessage(" + arguments + ")");
        int frame = 0;
        while (!game.host->returned() && ++frame < 10) game.frame(10);
        // If Main does not return, the loop stops with `frame` at 10, and 10 % 10 is 0, which is
        // kNever.
        EXPECT_EQ(frame % 10, expected) << arguments;
    }
}

TEST_F(Host, WorldTicksBeforeMainAndAWaitNeverEndsInItsOwnFrame) {
    struct PostingWorld final : script::GameState {
        explicit PostingWorld(script::ScriptContext& scripts) : context(scripts) {}
        // It may use the context to its end.
        ~PostingWorld() override {
            // The destructor reaches the log and the string table, so the context must still have
            // both when it gives up its world.
            context.logOnce("end", context.strings.get("#a text too long to be kept in place"));
        }
        void tick(double /*nowMs*/) override { context.windows.sendMessage({.name = "tick"}); }
        void setActive(bool /*active*/, double /*nowMs*/) override {}
        void updateAudio(audio::Audio& /*audio*/) override {}
        script::ScriptContext& context;
    };
    module.worldMaker = [](script::ScriptContext& scripts) { scripts.world = std::make_unique<PostingWorld>(scripts); };
    // Each frame logs one line with its own tick: the world has sent it before Main's zero timeout
    // is looked at. If the new wait could end in the frame that began it, a line without a name
    // would follow.
    start("while true do local m = HandleGetMessage(0) DebugOut(GetTimer(), m and m.name) end");
    frame(10);
    frame(10);
    EXPECT_EQ(takeLog(), (Lines{"[debug] 10 tick", "[debug] 20 tick"}));
}

TEST_F(Host, WaitingMainGetsMessagesAndCommands) {
    // Main calls HandleGetMessage directly, so it is handed the command as a second value and
    // merely prints it; the command is not run here.
    start("function f() end while true do local m, c = HandleGetMessage() DebugOut(m and m.type, m and m.name, c) end");
    const script::LuaRef command = function("f");
    deliver(3, "ok");
    deliver(8, "act", &command);
    // A command delivered without a message comes with one of type 8 and an empty name, while
    // runInMain below brings no message at all.
    host->deliver(nullptr, &command);
    host->runInMain(command);
    EXPECT_EQ(takeLog(), (Lines{"[debug] 3 ok nil", "[debug] 8 act <function>", "[debug] 8  <function>",
                                "[debug] nil nil <function>"}));
    // Five resumes are the start and the four deliveries.
    EXPECT_TRUE(
        describes("(HandleGetMessage), no timeout (wakes only on a message); resumes=5 lua-errors=0 returned=0\n"
                  "Lua gMessageQueue: 0 entries\nLua gCommandQueue: 0 entries\n"
                  "Main traceback (level 0 = innermost):\n  #0 [C]:-1 in global 'HandleGetMessage' (C)\n"));
}

TEST_F(Host, YieldedMainLosesTheMessageButItsCommandRuns) {
    // Yield does not wait for messages, so the one delivered meanwhile is neither handed over nor
    // queued. Its command still runs, and does so before Main goes on.
    start("function f() DebugOut('command') end Yield() DebugOut('woke', table.getn(gMessageQueue))");
    ASSERT_EQ(host->state(), MainState::kYielded);
    const script::LuaRef command = function("f");
    deliver(3, "lost", &command);
    frame();
    EXPECT_EQ(takeLog(), (Lines{"[debug] command", "[debug] woke 0", "[script] Main returned"}));
}

TEST_F(Host, WhatArrivesWhileMainRunsIsQueuedAndTakenNewestFirst) {
    module.registrars.emplace_back([](lua_State* thread, script::ScriptContext& scripts) {
        // Send delivers from inside Main. A running coroutine cannot be resumed, so the host has
        // to queue both the message and the command.
        registerNative(thread, scripts, "Send", [](script::NativeCall& call) {
            const ui::Message message{.name = call.string(1)};
            const script::LuaRef command = call.functionOrTable(2);
            call.context().host->deliver(&message, &command);
            return 0;
        });
    });
    // Messages come out first, the newer b before a. The commands follow, also newest first: each
    // makes WaitForMessage return nil and leaves its result in gYieldResult. Arguments are
    // evaluated from left to right, so gYieldResult is read after the wait has set it.
    start(R"(
        Send('a', function() DebugOut('first') return 1 end)
        Send('b', function() DebugOut('second') return 2 end)
        DebugOut(WaitForMessage().name, WaitForMessage().name)
        DebugOut(WaitForMessage(), gYieldResult)
        DebugOut(WaitForMessage(), gYieldResult))");
    frames(2);
    EXPECT_EQ(takeLog(), (Lines{"[debug] b a", "[debug] second", "[debug] nil 2", "[debug] first", "[debug] nil 1",
                                "[script] Main returned"}));
}

TEST_F(Host, OtherCoroutinesAndCaughtYieldsLeaveMainAlone) {
    // The first yield goes to the caller of `inner` and not to the host. HandleGetMessage inside
    // that coroutine also returns to the caller, with the value of gYieldResult. Under pcall this
    // Lua cannot yield, so both calls raise an error that pcall catches, and Main runs on to its
    // end.
    start(R"(
        local inner = coroutine.wrap(function() coroutine.yield(1, 2) gYieldResult = 'kept' HandleGetMessage() end)
        DebugOut(inner())
        DebugOut(inner())
        DebugOut((pcall(HandleGetMessage)), (pcall(Yield))))");
    EXPECT_EQ(takeLog(), (Lines{"[debug] 1 2", "[debug] kept", "[debug] false false", "[script] Main returned"}));
}

TEST_F(Host, DeathOfMainIsReportedWithItsTraceback) {
    start("function inner() error('boom') end\nfunction outer() inner() end\npcall(outer) WaitForMessage()\nouter()");
    frame();
    const std::string traceback =
        "  #0 [C]:-1 in global 'error' (C)\n"
        "  #1 ui/mainloop.lua:1 in global 'inner' (Lua)\n"
        "  #2 ui/mainloop.lua:2 in global 'outer' (Lua)\n"
        "  #3 ui/mainloop.lua:4 in  '?' (Lua)";
    EXPECT_EQ(takeLog(), (Lines{"[lua-error] ui/mainloop.lua:1: boom",
                                "[script] Main died: ui/mainloop.lua:1: boom \x97 the game will no longer respond",
                                "[script] Main traceback at the error (level 0 = innermost):\n" + traceback}));
    EXPECT_FALSE(host->returned());
    EXPECT_EQ(manager.topModal()->luaErrors, 1);

    // Two messages after the death are both queued, but the notice about it is logged once.
    deliver(3, "a");
    deliver(3, "b");
    frame();
    EXPECT_EQ(takeLog(), Lines{"[script] Main is not running; messages are only queued"});
    // A script may overwrite the queue with anything, and describe() has to cope with a value that
    // is not a table.
    run("gCommandQueue = 5");
    EXPECT_EQ(host->describe(),
              "Main coroutine: dead; resumes=2 lua-errors=1 returned=0\n"
              "Lua gMessageQueue: 2 entries\nLua gCommandQueue: (not a table)\n"
              "MAIN IS DEAD: ui/mainloop.lua:1: boom\nthe game will no longer respond to input. "
              "Traceback at the error:\n" +
                  traceback + "\n");
}

TEST_F(Host, EndlessRecursionOnlyKillsMain) {
    // The addition keeps this from being a tail call; `return down()` alone would reuse its frame
    // and loop without end instead of filling the stack.
    start("local function down() return 1 + down() end down()");
    EXPECT_TRUE(describes("stack overflow"));
    // The kept traceback is cut off after 40 levels, 0 to 39.
    EXPECT_TRUE(describes("  #39 "));
    EXPECT_FALSE(describes("  #40 "));
}

TEST_F(Host, ErrorsOutsideMainAreCountedAndMainGoesOn) {
    start("function bad() error('oops', 0) end HandleGetMessage(250)");
    // Level 0 in error() adds no position, so the log holds the bare text. Main is not resumed by
    // this failure: the count of resumes below is still 1.
    EXPECT_FALSE(host->call(function("bad")));
    host->runString("not lua");
    EXPECT_EQ(timesLogged("[lua-error] oops"), 1);
    EXPECT_EQ(timesLogged("[lua-error] string:1: "), 1);
    EXPECT_TRUE(describes("wakes at 250 ms (script clock now 0); resumes=1 lua-errors=2"));
}

TEST_F(Host, AFailingCommandIsLoggedAndMainGoesOn) {
    start("while true do local m = WaitForMessage() if m then DebugOut('main got', m.name) end end");
    host->runString("error('in the string', 0)");
    run("function opens() DoModal('ui/missing.lua') end");
    const script::LuaRef opens = function("opens");
    // The message reaches Main even though its command fails: the error is logged first, then
    // "main got LuaAction:open".
    deliver(8, "LuaAction:open", &opens);
    // Puts entries into the queue by hand, one of them not callable. The newest is taken first, so
    // the 5 fails before `opens` does, and its error does not keep `opens` from running.
    host->runString("table.insert(gCommandQueue, opens) table.insert(gCommandQueue, 5)");
    frames(2);
    deliver(3, "later");
    EXPECT_EQ(takeLog(), (Lines{"[lua-error] in the string", "[lua-error] cannot open assets/ui/missing.lua",
                                "[debug] main got LuaAction:open", "[lua-error] attempt to call a number value",
                                "[lua-error] cannot open assets/ui/missing.lua", "[debug] main got later"}));
    EXPECT_EQ(host->state(), MainState::kWaitingForMessage);
    // The string, the two runs of `opens` and the call of a number make four.
    EXPECT_EQ(host->errors(), 4);
    EXPECT_TRUE(describes("lua-errors=4 returned=0\n"));
}

TEST_F(Host, ACommandWaitsAsMainDoes) {
    addSuspendNative();
    start("while true do local m = WaitForMessage() if m then DebugOut('main got', m.name) end end");
    // This command goes through the three kinds of wait in turn: for a message, for a frame and
    // for a token. While it waits, Main's own loop does not go on, so `yes` is answered here and
    // not logged as "main got".
    run(R"(function asks()
               DebugOut('asks') local m repeat m = WaitForMessage() until m DebugOut('answer', m.name)
               Yield() DebugOut('suspended', Suspend()) return 'done'
           end)");
    host->runInMain(function("asks"));
    // The state shown is that of the command's wait.
    ASSERT_EQ(host->state(), MainState::kWaitingForMessage);
    // A command that fails while the first one waits leaves it waiting.
    host->runString("error('nested', 0)");
    deliver(3, "yes");
    EXPECT_EQ(host->state(), MainState::kYielded);
    frame();
    ASSERT_EQ(host->state(), MainState::kSuspended);
    // The token is read back from the global as text. The value true becomes the result of
    // Suspend(), after which the command returns and its 'done' ends up in gYieldResult.
    EXPECT_TRUE(host->resumeSuspended(std::stoull(eval("token")), true));
    EXPECT_EQ(eval("gYieldResult"), "done");
    // With the command finished, Main's loop is waiting again and takes this message itself.
    deliver(3, "later");
    EXPECT_EQ(takeLog(), (Lines{"[debug] asks", "[lua-error] nested", "[debug] answer yes", "[debug] suspended true",
                                "[debug] main got later"}));
}

TEST_F(Host, SuspensionEndsOnlyByItsOwnToken) {
    addSuspendNative();
    // Under pcall no suspension is possible, which gives token 0. The next two calls get tokens 1
    // and 2.
    start("pcall(Suspend) DebugOut(token) DebugOut(Suspend()) DebugOut(Suspend()) Yield()");
    // Neither frames nor a message wake a suspended Main; otherwise the first result would be
    // logged without a token.
    frames(2);
    deliver(3, "lost");
    EXPECT_FALSE(host->resumeSuspended(0, true));
    // Waking with token 1 runs Main straight into its next suspension under token 2, so using 1
    // again is refused although Main is suspended.
    EXPECT_TRUE(host->resumeSuspended(1, true));
    EXPECT_FALSE(host->resumeSuspended(1, true));
    EXPECT_TRUE(host->resumeSuspended(2, false));
    EXPECT_FALSE(host->resumeSuspended(2, false));
    EXPECT_FALSE(host->resumeSuspended(0, false));
    EXPECT_EQ(takeLog(), (Lines{"[debug] 0", "[debug] true", "[debug] false"}));
}

TEST_F(Host, ReadsGlobalsSafelyWhenTheScriptsForbidUnknownOnes) {
    start();
    // The globals are set before the metatable, because afterwards reading an unknown global or
    // creating one through _G raises 'strict'.
    run(R"(zero, look = 0, {w = 3} SetDefaultStyle{h = 4}
           setmetatable(_G, {__index = function() error('strict') end, __newindex = function() error('strict') end}))");
    // Zero counts as true here, as it does in Lua.
    EXPECT_TRUE(host->isGlobalTrue("zero"));
    EXPECT_FALSE(host->isGlobalTrue("unknown"));
    EXPECT_TRUE(host->isGlobalFunction("DoModal"));
    EXPECT_FALSE(host->isGlobalFunction("look"));

    std::vector<double> areas;
    for (const char* name : {"look", "zero", "unknown"}) {
        // The callback runs for a name that is not a table too, with a null style, which gives -1.
        // For `look`, w is its own 3 and h is the default style's 4, hence 12.
        host->withTable(name, [&](const ui::Style* style) {
            areas.push_back(style ? style->number("w").value() * style->number("h").value() : -1);
        });
    }
    EXPECT_EQ(areas, (std::vector<double>{12, -1, -1}));
    // Creates a new global without setting off __newindex; after that `fresh` exists, so reading
    // it does not reach __index either.
    host->setGlobalString("fresh", "text");
    EXPECT_EQ(eval("fresh"), "text");
}

TEST_F(Host, ConditionsGiveTheirTruthOrTheirError) {
    // A condition that fails counts as false and gives its message; an error value that is not a
    // string gives "(error)". Success leaves the text empty, so an empty message tells a plain
    // false from a failure.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"0", true, ""}, {"1 == 2", false, ""}, {"error('no', 0)", false, "no"}, {"error({})", false, "(error)"}};
    for (const auto& [expression, holds, message] : cases) {
        std::string error;
        EXPECT_EQ(script::evalCondition(L, expression, error), holds) << expression;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace kestrel::test
