#include <gtest/gtest.h>

#include "games/orv2/module.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

/// Values that a broken script may hand over, as Lua expressions.
constexpr const char* kHostileValues[] = {
    "nil",
    "0/0",
    "1e308",
    "-1e308",
    "''",
    "'\\0x\\255'",
    "{}",
    "cyclic",
    "deep",
    "print",
    "true",
    "-2147483649",
    "{{}, {0/0, 1e308}, 'x'}",
    "{image='.LOGO', logo=cyclic, path=deep}",
};

constexpr const char* kNatives[] = {
    "SetUserName",
    "GetCurrentGameMode",
    "SetCurrentGameMode",
    "hsqDollars",
    "hsqDate",
    "hsqShortDate",
    "hsqTimeStamp",
    "hsqLoadGameString",
    "hsqSaveGameString",
    "hsqNextSaveFileName",
    "OpenBrowser",
    "PlaySound",
    "LoadSound",
    "SetMusicState",
    "SetAmbient",
    "PauseMusic",
    "ResumeMusic",
    "hsqAddSprite",
    "hsqSin",
    "hsqCos",
    "StopPulsing",
    "StartFireworks",
    "ResetColorMap",
    "InitiateTravel",
    "TravelOneWeek",
    "StillTravelling",
    "SetLogoText",
    "GetLogoString",
    "RandomizeLogo",
    "SetTextPosition",
    "SetGraphicPosition",
    "SetTextColor",
    "ToggleBold",
    "ToggleItalic",
    "ToggleOutline",
    "SetLeftJustify",
    "SetCenterJustify",
    "SetRightJustify",
};

class Orv2HostileValues : public test::ScriptFixture, public testing::Test {
protected:
    Orv2HostileValues() {
        assets.write("image/map_color.png", test::solidPng(8, 8));
        assets.write("ports/map_mask_a.png", test::solidPng(1, 1));
        assets.write("image/traveldot.png", test::solidPng(2, 2));
        addAudio();
        start(games::orv2::module());
        run("cyclic = {} cyclic[1] = cyclic cyclic.logo = cyclic cyclic.path = cyclic "
            "deep = {} local t = deep for i = 1, 200 do t[1] = {} t = t[1] end");
        std::string list;
        for (const char* value : kHostileValues) list += std::string(value) + ", ";
        run("hostile = {n = " + std::to_string(std::size(kHostileValues)) + ", " + list + "}");
        takeLog();
    }

    /// Calls every native with every value in each place, and every pair, and counts the calls that raised.
    int callEverything() {
        std::string names;
        for (const char* name : kNatives) names += std::string("'") + name + "', ";
        run("failures = 0 for _, name in ipairs{" + names +
            "} do local f = _G[name] "
            "for i = 1, hostile.n do for j = 1, hostile.n do "
            "local ok = pcall(f, hostile[i], hostile[j], hostile[i], hostile[j]) "
            "if not ok then failures = failures + 1 end end end end");
        return std::stoi(eval("failures"));
    }
};

TEST_F(Orv2HostileValues, NoNativeFailsWithTheWindowsOpenOrClosed) {
    EXPECT_EQ(callEverything(), 0);
    run("for i = 1, hostile.n do MakeDialog{Port{name = 'port', w = 800, h = 600, xOffset = hostile[i],"
        " function() for j = 1, hostile.n do hsqAddSprite(hostile[j]) StartFireworks() end end}} end");
    run("for i = 1, hostile.n do MakeDialog{Map{ports = {{name = 'a', available = true, visited = true}, hostile[i]},"
        " routes = hostile[i], current = hostile[i], Bitmap{name = 'colormask'}}, MapTravel{xOffset = hostile[i]}} "
        "end");
    run("for i = 1, hostile.n do MakeDialog{LogoEditor{logo = hostile[i], logox = hostile[i], itemsAllowed = "
        "hostile[i],"
        " Slider{name = 'graphic'}, Slider{name = 'textsize'}, Button{name = 'bold'}}} end");
    EXPECT_EQ(callEverything(), 0);
    advance(3000);
    EXPECT_EQ(eval("StillTravelling()"), "false");
}

}  // namespace
}  // namespace kestrel::script
