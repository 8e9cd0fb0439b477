/*
 * Checks the basic functions that the engine gives to Lua by evaluating expressions in a running
 * script state and comparing the values as text. The fixture writes the game's string table and
 * starts the state; tests then add files, set globals or move the clock, and look at results, log
 * lines and the window manager. Many cases pass odd arguments on purpose, because the exact result
 * or message for them is part of what scripts can observe. Taking the log compares the whole list,
 * so such a check also proves that nothing else was reported.
 */
#include "support/assets/asset_writers.h"
#include "support/lua/chunk_converter.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

class BasicNatives : public ScriptTest {
protected:
    BasicNatives() {
        assets.write("strings.xml", writeSpreadsheet({{"both", "game"}, {"five", "%1%-%2%-%5%"}}));
        // The string table is written before the start, so that it is there when the state comes
        // up.
        start();
    }
};

TEST_F(BasicNatives, ArithmeticIsThatOfTheGames) {
    // Mod works on whole numbers from 0 to 4294967295. 7.9 and 3.9 are cut to 7 and 3, which gives
    // 1; -7 becomes 0; 1e12 is held at 4294967295, whose remainder by 10 is 5. A divisor that ends
    // up as 0, such as 0.5, -2 or not-a-number, gives 0 and no error.
    expectValues({{"Floor(-1.5), Pow(2, 10)", "-2, 1024"},
                  {"Mod(7, 3), Mod(-7, 3), Mod(7.9, 3.9), Mod(1e12, 10), Mod(5, 1e12)", "1, 0, 1, 5, 5"},
                  {"Mod(5, 0), Mod(5, 0.5), Mod(5, -2), Mod(5, 0/0)", "0, 0, 0, 0"}});
    // Several of the calls above have a divisor of no use, yet a single line is logged.
    EXPECT_EQ(timesLogged("[lua-arg] Mod"), 1);
}

TEST_F(BasicNatives, MoneyIsGroupedWithTheScriptsOwnSigns) {
    // Rounding comes before grouping, so 999.6 gains a separator as $1,000. The minus goes before
    // the sign, and -0.4 rounds to a plain $0 without one.
    expectValues({{"Dollars(1e6), Dollars(999.6), Dollars(123456), Dollars(-2.6)", "$1,000,000, $1,000, $123,456, -$3"},
                  {"Dollars(0.4), Dollars(-0.4), Dollars(0/0)", "$0, $0, $0"}});
    // A money sign that is a number and not a string is passed over, and the dollar sign stays.
    run("_MONEY_SIGN, _NUMERIC_SEPARATOR = 5, ''");
    EXPECT_EQ(eval("Dollars(12345)"), "$12345");
    run("_MONEY_SIGN, _NUMERIC_SEPARATOR = 'kr ', '.'");
    EXPECT_EQ(eval("Dollars(-12345)"), "-kr 12.345");
}

TEST_F(BasicNatives, TheClockIsWholeAndWraps) {
    // Fractions are cut off and a time before zero reads as 0. The last case is 2^32 + 5, which
    // wraps round to 5 as a 32-bit counter does.
    for (const auto& [nowMs, shown] : {std::pair{16.9, "16, 16"}, {-5, "0, 0"}, {4294967301, "5, 5"}}) {
        host->tick(nowMs);
        EXPECT_EQ(eval("GetTimer(), CurrentTime()"), shown);
    }
}

TEST_F(BasicNatives, EachKindOfRandomNumberHasItsOwnStream) {
    const auto firstOf = [](std::uint32_t seed) {
        RandomEngine engine(seed);
        return script::randomInt(engine, 1, 1000000);
    };
    // Each stream is seeded one apart and must still give its first number after the others were
    // drawn from. The reversed range returns its lower argument, 3, without using up a number, or
    // the second RandRange would not match the first draw from kSeed.
    EXPECT_EQ(script::randomIntEffectStream(context, 1, 1000000), firstOf(kSeed + 2));
    EXPECT_EQ(script::randomIntSpriteStream(context, 1, 1000000), firstOf(kSeed + 1));
    EXPECT_EQ(eval("RandRange(3, 1), RandRange(1, 1000000)"), "3, " + std::to_string(firstOf(kSeed)));
}

TEST_F(BasicNatives, LogLines) {
    run("DebugOut('a', nil, true, {}, 1.5) _ALERT('bad\\r\\n\\n') _ALERT() SoundEvent('hum') SoundEvent('hum')");
    // Line ends at the tail of an alert are dropped, and an alert without an argument still makes
    // a line. The second SoundEvent adds nothing to the log, though both calls are counted as
    // sounded.
    EXPECT_EQ(takeLog(), (Lines{"[debug] a nil true <table> 1.5", "[lua-error] bad", "[lua-error] ",
                                "[unimplemented] SoundEvent hum (no audio service)"}));
    EXPECT_EQ(timesSounded("hum"), 2);
}

TEST_F(BasicNatives, AWindowTypeMustBeANameThatCompiles) {
    // The first four do not have the form of a name and are refused before anything is compiled.
    // The word "end" has that form but is reserved in Lua, so it fails later, in the compiler,
    // with a message of its own.
    run("for _, name in ipairs{'', '1st', 'a b', 'x() end hacked = 1 --', 'end', 'My_2'} do AddWindowType(name) end");
    EXPECT_EQ(timesLogged("[native-error] AddWindowType: invalid type name '"), 4);
    EXPECT_EQ(timesLogged("[native-error] AddWindowType end: "), 1);
    EXPECT_FALSE(manager.hasGameType("end"));
    EXPECT_TRUE(manager.hasGameType("My_2"));
    // The constructor puts the type's name into the table, hands both to the global Creating and
    // returns a function.
    run("function Creating(kind, t) t.seen = kind end  described = {}  entry = My_2(described)");
    EXPECT_EQ(eval("described.seen, described.typename, entry"), "My_2, My_2, <function>");
}

// As if each constructor were the chunk "function <type>( table ) ... end" compiled under the globals of its time.
TEST_F(BasicNatives, AWindowTypesConstructorIsAGlobalFunctionOfItsChunk) {
    run(R"(function Creating() end
           AddWindowType('Plain')
           ok, message = pcall(Plain)
           noted = {}
           setmetatable(getfenv(0), {__newindex = function(t, k, v) rawset(t, k, v) table.insert(noted, k) end})
           AddWindowType('Watched')
           own = {Creating = Creating, AddWindowType = AddWindowType, setfenv = setfenv, _G = getfenv(0)}
           setfenv(0, own)
           AddWindowType('Apart')
           setfenv(0, _G))");
    expectValues({{"ok, message", "false, AddWindowType:1: attempt to index local `table' (a nil value)"},
                  {"noted[1], noted[2], Apart, own.Apart ~= nil, own.Plain", "Watched, own, nil, true, nil"}});
}

TEST_F(BasicNatives, AMessageSurvivesWhatScriptsCanDoToIt) {
    run("m = CreateNamedMessage('1001', string.rep('long', 20)) meta = getmetatable(m)");
    // The text '1001' is taken as a number, a table counts as 0 and 1e12 is held at 2147483647.
    // Userdata of another kind, given straight to the metatable's __index, reads as nil.
    expectValues({{"m.type, string.len(m.name), m.target, m[1]", "1001, 80, nil, nil"},
                  {"CreateNamedMessage({}, {}).type, CreateNamedMessage(1e12, 7).type", "0, 2147483647"},
                  {"meta.__index(newproxy(), 'name'), meta.__index(newproxy(true), 'type')", "nil, nil"},
                  {"setmetatable({}, meta).name", "nil"}});
    // The finalizer is called by hand on foreign values and twice on the message, and the
    // collector may call it once more below. After the first call the message is spent: its name
    // reads nil and PostMessage refuses it with the one line logged.
    run("meta.__gc(newproxy(true)) meta.__gc(5) meta.__gc(m) meta.__gc(m) PostMessage(m)");
    EXPECT_EQ(eval("m.name"), "nil");
    run("m = nil collectgarbage()");
    EXPECT_EQ(takeLog(), Lines{"[lua-arg] PostMessage arg 1: expected a message, got userdata"});
}

TEST_F(BasicNatives, FilesLoadFromTheAssetsInEveryForm) {
    assets.write("ui/two.lua", "return 1, 2");
    assets.write("assets/ui/own.lua", "return 'inner folder'");
    assets.write("ui/own.lua", "return 'outer folder'");
    assets.write("marked.lua", "\xEF\xBB\xBF#! first\nerror('here')");
    assets.write("comment.lua", "# nothing else");
    assets.write("binary.lua", precompile("return 6 * 7", "@binary.lua"));
    // Case, backslashes and a leading assets folder do not matter, and a file in the inner assets
    // folder wins over one of the same name outside it. A byte order mark and a first line that
    // begins with # are skipped, but the line still counts, hence marked.lua:2. A path with .. is
    // not opened, although ui/two.lua exists. A file that cannot be opened raises an error from
    // dofile and gives nil with a message from loadfile.
    expectValues({{"dofile('Assets\\\\UI/two.lua', 'extra')", "1, 2"},
                  {"ReadFile('ui/own.lua')", "inner folder"},
                  {"pcall(dofile, 'marked.lua')", "false, marked.lua:2: here"},
                  {"pcall(dofile, 'comment.lua')", "true"},
                  {"loadfile('binary.lua')()", "42"},
                  {"pcall(dofile, 'None.lua')", "false, cannot open None.lua"},
                  {"loadfile('assets/../ui/two.lua')", "nil, cannot open assets/../ui/two.lua"},
                  {"(pcall(dofile)), (pcall(loadfile, {})), (pcall(require))", "false, false, false"}});
}

TEST_F(BasicNatives, RequireSearchesOnceAndRemembers) {
    assets.write("outer.lua", "runs = (runs or 0) + 1 require('inner.lua') return _REQUIREDNAME");
    assets.write("inner.lua", "innerName = _REQUIREDNAME");
    assets.write("lib/x/x.lua", "return 'marks'");
    assets.write("broken.lua", "+");
    // The second require takes the remembered value, so runs stays at 1. outer returns its own
    // name even though it loaded inner in between, so _REQUIREDNAME is put back after a nested
    // call. inner returns nothing and is remembered as true.
    expectValues({{"require('outer'), require('outer'), runs", "outer, outer, 1"},
                  {"innerName, _LOADED['inner.lua'], _REQUIREDNAME", "inner.lua, true, nil"},
                  {"pcall(require, 'none')", "false, could not load package `none' from path `?;../?;../../?'"},
                  {"pcall(require, 'broken')",
                   "false, error loading package `broken' (broken.lua:1: unexpected symbol near `+')"}});
    EXPECT_EQ(takeLog(), Lines{"[script] require 'outer' resolved as 'outer.lua' (.lua fallback)"});

    // Every question mark in an entry is replaced by the name, so the last entry leads to
    // lib/x/x.lua; empty entries between semicolons do no harm.
    run("LUA_PATH = ';?;;lib/?/?.lua'");
    EXPECT_EQ(eval("require('x')"), "marks");
    run("_LOADED = nil");
    EXPECT_EQ(eval("pcall(require, 'x')"), "false, `_LOADED' is not a table");
}

TEST_F(BasicNatives, ConfigurationIsReadAsTextOrAsADecimalFlag) {
    // The flag is the decimal number at the start of the text: " -3" and "7up" are not zero and
    // switch it on, while "0x10" stops at the x and counts as 0. The option dev follows the same
    // cheatmode value.
    for (const auto& [value, enabled] : {std::pair{"1", "true"},
                                         {" -3", "true"},
                                         {"7up", "true"},
                                         {"0", "false"},
                                         {"true", "false"},
                                         {"0x10", "false"},
                                         {"", "false"}}) {
        context.config.values["cheatmode"] = value;
        EXPECT_EQ(eval("IsEnabled('cheatmode')"), enabled) << value;
        EXPECT_EQ(eval("CheckConfig('dev')"), enabled) << value;
    }
    context.config.values["hiscoreanon"] = "1";
    // A key that is absent gives the default passed in, here 5. CheckConfig compares its option
    // names by case, so LOCAL is not local.
    expectValues({{"GetConfig('cheatmode', 'default'), GetConfig('absent', 5), GetConfig('absent')", ", 5, "},
                  {"CheckConfig('local'), CheckConfig('anonymous')", "true, true"},
                  {"CheckConfig('LOCAL'), CheckConfig('hiscorelocal')", "false, false"}});
}

TEST_F(BasicNatives, ScriptStringsLieOverGameStrings) {
    assets.write("first.xml", writeSpreadsheet({{"both", "first"}, {"own", "<%both%>"}}));
    assets.write("second.xml", writeSpreadsheet({{"both", "second"}}));
    assets.write("bad.xml", "<Workbook><");
    run("for _, file in ipairs{'first.xml', 'second.xml', 'bad.xml', 'none.xml'} do hsqLoadStringFile(file) end");
    EXPECT_EQ(timesLogged("[content] bad.xml: "), 1);
    EXPECT_EQ(takeLog().size(), 1U);
    // Files loaded by scripts form a layer of their own, in which a later file replaces an earlier
    // one. The reference inside own is resolved when it is read, so it finds the text from
    // second.xml. GetString looks only at the game's strings, where both is unchanged and own is
    // missing. In five, a nil argument leaves its place blank and the arguments without a
    // placeholder are ignored.
    expectValues({{"hsqGetString('own'), GetString('both'), GetString('own')", "<second>, game, #####"},
                  {"hsqStringExists('own'), hsqStringExists('five')", "true, false"},
                  {"GetString('five', 'a', nil, 3, 4, 5)", "a--5"}});
    EXPECT_EQ(manager.textLookup("both"), "game");
    // A name that is no string key but is an asset file gives the raw text of that file, even when
    // it is not well-formed XML.
    EXPECT_EQ(manager.optionalTextLookup("bad.xml"), "<Workbook><");
    EXPECT_EQ(manager.optionalTextLookup("none.xml"), std::nullopt);
}

}  // namespace
}  // namespace kestrel::test
