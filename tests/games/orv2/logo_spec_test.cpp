/*
 * Checks that a logo design survives being stored as Lua text and read back, and that odd table
 * values still give a usable design. Tables reach logoFromTable() either directly as a MapStyle or
 * by running stored text in the fixture's Lua state, and logoToString() writes them out again. An
 * empty table yields the same design as a default LogoSpec.
 */
#include "games/orv2/logo_spec.h"

#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/script/script_test.h"
#include "ui/map_style.h"

namespace kestrel::test {
namespace {

using game::orv2::logoFromTable;
using game::orv2::LogoSpec;
using game::orv2::logoToString;
using ui::MapStyle;

constexpr std::string_view kDefaultText =
    R"(return {b="bg4",l="logo/logo10",t="",lx=500,ly=500,la=1000,ls=1000,lf=0,lr=1000,to=5,ts=40,ta=1000,)"
    R"(tch=500,tcs=500,tcv=500,tx=500,ty=500,tfo=1,tfi=0,tfb=0})";

class LogoText : public ScriptTest {
protected:
    // Runs the text as a chunk that leaves its table on top of the stack. The table must be read
    // before lua_settop() clears the stack for the next call.
    LogoSpec readBack(const std::string& stored) {
        EXPECT_EQ(script::tryRun(L, stored, "=logo", 1), std::nullopt);
        const LogoSpec spec = logoFromTable(script::LuaStyle(L, -1, &context.lua), "");
        lua_settop(L, 0);
        return spec;
    }
};

TEST_F(LogoText, StoresTheDefaultDesignInItsFixedForm) {
    EXPECT_EQ(logoToString(logoFromTable(MapStyle{}, "")), kDefaultText);
    EXPECT_EQ(readBack(std::string(kDefaultText)), LogoSpec{});
}

TEST_F(LogoText, ReadsBackEveryByteOfTheText) {
    LogoSpec spec;
    // The length 9 counts the bytes up to \x7F, and the zero byte is added apart. The space after
    // \xC8 keeps the A from joining the hex escape.
    spec.text = std::string("\"\\\n\r\t\xC8 A\x7F", 9) + std::string(1, '\0');
    spec.background = "bg2";
    spec.graphic = "item/cocoa";
    spec.graphicRotation = 250;
    const std::string stored = logoToString(spec);
    // Control bytes take three decimal digits, so a digit that follows could not be read as part
    // of the escape. The byte \xC8 is stored raw.
    EXPECT_NE(stored.find(R"(t="\"\\\n\r\009)"
                          "\xC8"
                          R"( A\127\000")"),
              std::string::npos)
        << stored;
    EXPECT_EQ(readBack(stored), spec);
}

TEST_F(LogoText, RoundsAndClampsEveryNumber) {
    const std::pair<MapStyle, std::function<int(const LogoSpec&)>> cases[] = {
        {{{"lx", 2.5}}, [](const LogoSpec& s) { return s.graphicX; }},
        {{{"tx", 2.5}}, [](const LogoSpec& s) { return s.textX; }},
        {{{"lx", -2.5}}, [](const LogoSpec& s) { return s.graphicX; }},
        {{{"lx", 1e12}}, [](const LogoSpec& s) { return s.graphicX; }},
        {{{"ts", 5}}, [](const LogoSpec& s) { return s.textSize; }},
        {{{"ts", 250}}, [](const LogoSpec& s) { return s.textSize; }},
        {{{"lf", 12}}, [](const LogoSpec& s) { return s.font; }},
        {{{"to", 7}}, [](const LogoSpec& s) { return s.textAlign; }},
        {{{"to", 4}}, [](const LogoSpec& s) { return s.textAlign; }},
        {{{"tfb", -1}}, [](const LogoSpec& s) { return s.bold; }},
        {{{"tfo", 2}}, [](const LogoSpec& s) { return s.outline; }},
        {{{"la", 1000.5}}, [](const LogoSpec& s) { return s.graphicAlpha; }},
        {{{"lx", "700"}}, [](const LogoSpec& s) { return s.graphicX; }},
    };
    // Halves round up, so 2.5 gives 3, while -2.5 stops at 0. The huge 1e12 also gives 0 instead
    // of an upper limit, and the string "700" is not taken as a number, which leaves the default
    // 500.
    const int expected[] = {3, 3, 0, 0, 10, 100, 8, 5, 4, 0, 1, 1000, 500};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].second(logoFromTable(cases[i].first, "")), expected[i]) << i;
    }
}

TEST_F(LogoText, PutsABareGraphicInTheLogoFolderButLeavesTheBackground) {
    const std::pair<MapStyle, std::string> cases[] = {
        {{{"l", "item/cocoa"}}, "item/cocoa"}, {{{"l", "logo3"}}, "logo/logo3"}, {{{"l", ""}}, "logo/"}};
    for (const auto& [table, graphic] : cases) EXPECT_EQ(logoFromTable(table, "").graphic, graphic) << graphic;
    EXPECT_EQ(logoFromTable(MapStyle{{"b", "bg7"}}, "").background, "bg7");
    EXPECT_EQ(logoFromTable(MapStyle{}, "given").text, "given");
    // A number under t is not text, so the caller's fallback stays.
    EXPECT_EQ(logoFromTable(MapStyle{{"t", 5}}, "given").text, "given");
}

}  // namespace
}  // namespace kestrel::test
