/*
 * Feeds broken Lua values into the module's window types and natives and collects the errors they
 * raise. A row of kWindowRows names a window type, its keys and some children, and describe()
 * turns it into Lua text in which 'v' is the value under test. buildWithEveryValue() builds that
 * text once per hostile value, runs its clocks and draws it, while callEveryNative() calls the
 * natives with each pair of values. Both rely on the 'hostile' table that the constructor defines,
 * so it has to exist before either runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "games/zephyr/catalogue.h"
#include "games/zephyr/module.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/hostile_values.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

/// Values that a broken script may hand over, as Lua expressions. `cyclic` holds itself under every key of the rows
/// below, `deep` nests 200 levels through the keys that hold tables.
constexpr const char* kHostileValues[] = {
    "nil",
    "0/0",
    "1/0",
    "-1/0",
    "1e308",
    "-1e308",
    "2147483648",
    "-2147483649",
    "0",
    "-1",
    "''",
    "'\\0x\\255'",
    "'img.png'",
    "'assets/img.png'",
    "'anim'",
    "{}",
    "cyclic",
    "deep",
    "print",
    "true",
    "{1e308, 0/0, -1, 'img.png'}",
    "{{}, {0/0}, 'x', cyclic}",
};

/// The keys that every window reads.
constexpr const char* kWindowKeys = "name x y w h fit";

/// One window type: the keys its description may hold, and Lua text added to the description, its children
/// included, in which `v` stands for the value under test.
struct WindowRow {
    const char* type;
    // Separated by blanks and split by words(). They come on top of kWindowKeys, so an empty text
    // means that only those are tried.
    const char* keys;
    // Part of each build of the row, whichever key is under test, so its 'v' takes the same value
    // as that key. describe() replaces OBJECT with kObjectEntry.
    const char* extra;
};

constexpr const char* kPanelKeys = "image scale hflip vflip mask imagealpha disable bgcolor effect luastring";

/// The keys of a scene object's table, for `objects`, `digit` and the rest.
constexpr const char* kObjectEntry =
    "{name = v, type = v, leaf = v, visible = v, mouse = v, clickable = v, continuous = v, layer = v, "
    "spriteLayer = v, anchor = v, x = v, y = v, vflip = v, hflip = v, blend = v, alpha = v, tint = v, "
    "rotation = v, scale = v, autoAsset = v, autoState = v, style = v, "
    "assets = {a = {v, {file = v, state = v, mask = v, anim = v, regX = v, regY = v, base = v, layer = v, play = v},"
    " {file = 'img.png', anim = false, regY = v}, {file = 'anim', state = 'moving', base = v}}, b = v, baseDir = v,"
    " style = v}, "
    "children = {c = v, d = {name = v, assets = v, autoAsset = 'a'}, style = v}, "
    "text = {t = {label = v, font = {v, v, v}, outline = {v, v}, shadow = {v, v, v}, margin = v, w = v, h = v,"
    " flags = v, bold = v, italic = v, rotation = v, scale = v}, u = v}, "
    "effects = {v, {type = 'move', x = v, y = v, time = v, accel = v, delay = v}, {type = v}}}";

// Both tests run over these rows, and the keys listed here also become keys of 'cyclic', so a new
// row needs no other change. RTimer, for example, has the 6 window keys and 7 of its own: 13 keys
// with 22 values give 286 builds, and 22 more set all keys at once.
const WindowRow kWindowRows[] = {
    {"RWindow", kPanelKeys, "Text{name = v, label = v}"},
    {"RActiveTextLayer", kPanelKeys, ""},
    {"RBounceWindow", "targetposx targetposy bouncelen funcmin funcmax bouncefunc effect bgcolor", ""},
    {"RScrollable", "vscroll tick except imagealpha bgcolor",
     "Slider{name = 's'}, Text{name = v, label = v}, RWindow{name = 'a', w = v, h = v}, Slider{name = v}"},
    {"KDial", "center_x center_y needle_regx needle_regy minrot maxrot needle overlay startpos", ""},
    {"KSweepDial", "center_x center_y needle_regx needle_regy minrot maxrot needle overlay startpos sweep numsegments",
     ""},
    {"RTimer", "isincrementing starttime hide font label flags padding", ""},
    {"RShrinkText", "font label flags padding", ""},
    {"RDisableButton", "disabled graphics label sound toggle kind on", ""},
    {"RTextEditDisable", "disable label length font clearinitial", "RDisableButton{name = v}"},
    {"KSplit9Image", "x1 x2 y1 y2 w h image", ""},
    {"BLayeredWindow", "", "Text{name = 'a'}, SelectLayer(v), Text{name = v}, SelectLayer(1), Text{name = 'b'}"},
    {"VTintWindow", "color fade time", ""},
    {"VSpriteWindow", "", ""},
    {"VObjectWindow", "objects", "objects = {v, OBJECT, cyclic, deep}"},
    {"VRegister", "numDigits context digit", "digit = OBJECT"},
    {"HiscoreWindow", "", "Text{name = 'name1', label = v}, Text{name = 'gamemode'}, Window{name = 'leftpanel'}"},
    {"TChoosePlayer", "",
     "Button{name = 'chooseplayer_button_0', type = 2, on = v}, Button{name = v, type = v},"
     "Window{name = 'entry', TextEdit{name = 'namefield', label = v}}"},
    {"TMainMenu", "",
     "Text{name = 'txt_welcome', label = v}, Text{name = 'txt_user', label = v}, Window{name = 'moregames', w = v},"
     "Button{name = 'mainmenu_debug_button', label = v}"},
    {"TOptions", "",
     "Button{name = 'options_tutorials_checkbox', type = v, on = v}, Slider{name = 'options_sfxlevel_slider', value = "
     "v},"
     "Bitmap{name = 'sound_fill', image = v, scale = v}, Slider{name = 'options_musiclevel_slider', w = v},"
     "Bitmap{name = 'music_fill', image = 'img.png'}"},
    {"TCredits", "time intropause columngap columnwidth fontsize file font fontcolor headercolor",
     "Text{name = 'credits_version', label = v}"},
    {"VHelpWindow", "",
     "Text{name = 'txt_page', label = v}, RDisableButton{name = 'btn_next', disabled = v}, Text{name = 'txt_title'},"
     "function() SelectLayer(v) end, Button{name = 'btn_back'}, function() SetPage(0) end"},
    {"VQuestWindow", "marginY outlinecolor outlinesize colors",
     "Text{name = 'txt_quest_names', label = v, y = v}, Text{name = 'txt_quest_status', h = v},"
     "Window{name = 'background', h = v}"},
    {"VPlotWindow", "", ""},
    {"VChooseAchievements", "checkstyle",
     "RScrollable{name = 'scroller', w = v, VSpriteWindow{name = 'sprite_window', h = v}}, checkstyle = OBJECT"},
    {"VRewardsWindow", "box_top rewards",
     "box_top = OBJECT, rewards = {reward_a = OBJECT, REWARD_B = {name = 'first', box = v, boxX = v, boxY = v,"
     " headerStyle = v, contentStyle = v}, reward_c = v, style = {box = v, headerStyle = v, contentStyle = v}}"},
    {"VWorldMap", "pins paths dot",
     "pins = {a = {baseLevel = v, movex = v, movey = v, globes = {globe_1 = {id = v, x = v, style = v}, globe_2 = v,"
     " style = v, g = {}}, box = {w = v, h = v, x1 = v, text = {level = {label = v}}}, text = {t = {label = v}},"
     " assets = v}, b = v, style = v, cyclic = cyclic}, paths = {p = {v, {x = v, y = v, state = v}}, q = v},"
     " dot = OBJECT, Window{name = 'btn_options'}"},
    {"ShopWindow", "objects tutorials",
     "objects = {v, OBJECT}, location_iquitos = {objects = {OBJECT, v}, plot = {story_a = {nextStep = v},"
     " story_b = v}}, tutorials = {t = {steps = {v, {label = v}}, modes = v}, u = v}"},
    {"VShopHud", "", "RTimer{name = 'game_timer'}, KDial{name = 'dialPower'}, Text{name = 'timer_sweep'}"},
    {"VPrelevelWindow", "targetposx bouncelen",
     "RDisableButton{name = 'toggle_upgrades_aesthetic', disabled = v}, VUpgradeList{name = 'upgrade_list', tick = v}"},
    {"VUpgradeList", "vscroll tick except", "Slider{name = v}"},
    {"VUpgradeTab", "",
     "Text{name = 'txt_header', label = v}, RDisableButton{name = 'btn_buy_upgrade', disabled = v},"
     " Bitmap{name = 'img_thumbnail', image = v}"},
    {"VRewardNotify", "transition duration spacing",
     "background = {x1 = v, x2 = v, y1 = v, y2 = v, w = v, h = v, x = v, y = v, style = v,"
     " assets = {background = {{file = 'img.png', anim = false}, v}}}, item = OBJECT"},
};

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a 'to' that contains 'from' is not replaced
    // again. 'from' must not be empty, as an empty text is found at each position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class ZephyrHostileValues : public test::ScriptFixture, public testing::Test {
protected:
    ZephyrHostileValues() {
        // Gives the hostile strings 'img.png' and 'anim' something real to name, so that they are
        // also tried as assets that exist.
        assets.write("img.png", test::solidPng(16, 8));
        test::SheetFile sheet;
        sheet.image = "img.png";
        sheet.frames = test::frameRow(2, 8, 8);
        assets.write("anim.xml", test::writeAnimXml(sheet));
        // The second achievement has a name and nothing else, so readers of the list meet an entry
        // without title or value.
        assets.write("achievements.xml",
                     "<list><achievement name='first'><title>t</title><value>a</value>"
                     "</achievement><achievement name='second'/></list>");
        addAudio();
        start(games::zephyr::module());
        // Starts with keys used inside nested tables; the rows' own keys follow. A key listed
        // twice is merely assigned twice, and Lua accepts the comma left at the end.
        std::string keys =
            "'objects', 'digit', 'assets', 'children', 'text', 'effects', 'style', 'font', "
            "'outline', 'shadow', 'margin', 'tint', 'rotation', 'scale', 'label', 'file', 'state', ";
        for (const WindowRow& row : kWindowRows) {
            for (const std::string& key : words(std::string(kWindowKeys) + " " + row.keys)) keys += "'" + key + "', ";
        }
        // 'cyclic' leads back to itself under each of these keys and under 1 to 4, so a reader
        // that follows it without a limit never ends. In 'deep', the eight links of a level lead
        // to one and the same next table: 200 steps build the chain, but a walk that follows each
        // link separately would face 8 to the power of 200 paths.
        run("cyclic = {} for _, k in ipairs{" + keys +
            "} do cyclic[k] = cyclic end for i = 1, 4 do cyclic[i] = cyclic end "
            "deep = {} local t = deep for i = 1, 200 do local n = {} t[1] = n t.style = n t.children = {c = n} "
            "t.assets = {a = n} t.text = {t = n} t.objects = {n} t.digit = n t.font = n t = n end");
        // Comes after 'cyclic' and 'deep', because some of the expressions name them.
        test::defineHostileValues(*this, kHostileValues);
        takeLog();
    }

    /// Builds `description` with each hostile value as `v` in a modal of its own, runs its clocks and draws it. Returns
    /// the errors, each after the description and the value that raised it.
    std::vector<std::string> buildWithEveryValue(const std::string& description, double runMs) {
        std::vector<std::string> failures;
        for (std::size_t i = 0; i < std::size(kHostileValues); ++i) {
            // Opened outside the try block, so that popModal() below has a modal to close even if
            // the build throws.
            manager.pushModal("hostile");
            try {
                // Lua counts from 1, so hostile[1] is the first expression, nil. The failure text
                // names it by kHostileValues[i], so both have to keep the same order.
                run("local v = hostile[" + std::to_string(i + 1) + "] MakeDialog{" + description + "}");
            } catch (const std::exception& error) {
                failures.push_back(description + " with " + kHostileValues[i] + ": " + error.what());
            }
            // Runs after a failed build too. An exception from here or from draw() is not
            // gathered: it leaves the function and fails the test.
            advance(runMs);
            draw();
            recorder.calls.clear();
            manager.popModal("hostile");
            // Lets the closing finish before the next value opens a modal of the same name.
            settle();
        }
        return failures;
    }

    static std::string describe(const WindowRow& row, const std::string& keys) {
        std::string extra = replaced(row.extra, "OBJECT", kObjectEntry);
        // The comma goes only between two non-empty parts. VRegister with 'numDigits = v' gives
        // VRegister{numDigits = v, digit = {name = v, ...}}, and RTimer with no keys gives
        // RTimer{}.
        return std::string(row.type) + "{" + keys + (keys.empty() || extra.empty() ? "" : ", ") + extra + "}";
    }

    /// Calls every native of the catalogue with every value in each place, and every pair. Returns the first error of
    /// each native, other than the argument checks that some natives are meant to raise; the prelude's Lua functions
    /// raise as Lua does.
    std::string callEveryNative() {
        std::string names;
        // These close the windows under test or wait for a dialog, and raise for a missing script as they should.
        constexpr std::string_view kFlow[] = {"QuitToMainMenu", "DisplayDialog", "DoMainWindow", "DoModal",
                                              "SwapToModal"};
        for (const auto& stub : games::zephyr::nativeCatalogue()) {
            if (std::ranges::find(kFlow, std::string_view(stub.name)) == std::end(kFlow)) {
                names += "'" + std::string(stub.name) + "', ";
            }
        }
        // Each function gets the arguments i, j, i, j, so with 22 values it is called 484 times
        // and each value reaches each of the four places. A name that is no global at that moment
        // is skipped. The loops run to hostile.n instead of #hostile, because nil is among the
        // values and makes Lua's length operator unreliable. An error counts unless it contains
        // 'bad argument' or starts with 'prelude.lua:', and only the first one of a name is kept.
        run("failures = '' for _, name in ipairs{" + names +
            "'random', 'rem', 'GetManagedUint', 'LevelSetup', 'ReadyForPrelevel', 'GetEndlevelText', 'DoCheatGame', "
            "'DoCommand', 'DoDebug', 'ResetMap', 'DoCheatMap', 'PlayTransition', 'ShowCurrentLocation', 'Close'} do "
            "local f = _G[name] "
            "if f then for i = 1, hostile.n do for j = 1, hostile.n do "
            "local ok, err = pcall(f, hostile[i], hostile[j], hostile[i], hostile[j]) "
            "err = tostring(err) "
            "if not ok and not string.find(err, 'bad argument', 1, true) and not string.find(err, '^prelude.lua:') "
            "and not string.find(failures, name .. ':', 1, true) then failures = failures .. name .. ': ' .. err .. "
            "'; ' end end end end end");
        return eval("failures");
    }
};

TEST_F(ZephyrHostileValues, EveryWindowTypeTakesAnyValueUnderEachKey) {
    std::vector<std::string> failures;
    for (const WindowRow& row : kWindowRows) {
        std::string allKeys;
        // One key at a time shows which key a failure belongs to. The same keys, gathered in
        // allKeys, are then set together and run for 2000 ms instead of 50, which reaches errors
        // that need several broken values or a later clock.
        for (const std::string& key : words(std::string(kWindowKeys) + " " + row.keys)) {
            for (std::string& failure : buildWithEveryValue(describe(row, key + " = v"), 50)) {
                failures.push_back(std::move(failure));
            }
            allKeys += (allKeys.empty() ? "" : ", ") + key + " = v";
        }
        for (std::string& failure : buildWithEveryValue(describe(row, allKeys), 2000)) {
            failures.push_back(std::move(failure));
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
    // Each pushed modal was popped again, so only the bottom one is left.
    EXPECT_EQ(manager.modalStack().size(), 1u);
}

TEST_F(ZephyrHostileValues, NoNativeFailsWhileTheWindowsAreOpen) {
    // No modal is pushed or popped here, so the windows stay open together and the natives run
    // against live ones. The loop after this adds a VObjectWindow for each hostile value, with 'v'
    // set to it.
    for (const WindowRow& row : kWindowRows) run("MakeDialog{" + describe(row, "") + "}");
    run("for i = 1, hostile.n do local v = hostile[i] MakeDialog{VObjectWindow{objects = {" +
        std::string(kObjectEntry) + "}}} end");
    advance(500);
    EXPECT_EQ(callEveryNative(), "");
    // The second round meets the same windows 3 seconds and a draw later, when whatever the first
    // round set going has moved on.
    advance(3000);
    draw();
    EXPECT_EQ(callEveryNative(), "");
}

}  // namespace
}  // namespace kestrel::script
