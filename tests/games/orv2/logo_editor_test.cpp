/*
 * Tests the logo design as plain values, then the editor window that edits it. Sliders carry
 * fractions from 0 to 1, while the design keeps numbers in thousandths or picks from lists, so
 * much of the checking concerns rounding and clamping between the two. In the window tests a
 * script call or slider message changes the design, and the sliders, toggle buttons and preview
 * must follow. The design leaves the editor as Lua source text, which a later editor can load
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "games/orv2/logo_editor.h"
#include "games/orv2/module.h"
#include "gfx/texture_cache.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/message.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

using Lines = std::vector<std::string>;

TEST(LogoDesign, MapsSlidersToTheDesign) {
    struct Case {
        std::string slider;
        float value;
        std::function<std::string(const LogoSpec&)> field;
        std::string expected;
    };
    // Takes a pointer to an int member and returns a reader that gives that member as text, so
    // that numbers and names fit in one table.
    const auto number = [](int LogoSpec::*field) {
        return [field](const LogoSpec& spec) { return std::to_string(spec.*field); };
    };
    // A list entry is the fraction times the last index, rounded: backgrounds run from bg1 to bg8,
    // so 0.5 * 7 = 3.5 becomes index 4, which is bg5. Text size runs from 10 to 100, so 0.5 gives
    // 10 + 45 = 55. Fractions outside 0 to 1 are clamped first, and 0.2345 becomes 234.5
    // thousandths, rounded to 235.
    const Case cases[] = {
        {"background", 0.5f, [](const LogoSpec& s) { return s.background; }, "bg5"},
        {"background", 0, [](const LogoSpec& s) { return s.background; }, "bg1"},
        {"graphic", 1, [](const LogoSpec& s) { return s.graphic; }, "item/cocoa"},
        {"graphic", 0.1f, [](const LogoSpec& s) { return s.graphic; }, "logo/logo2"},
        {"font", 1, number(&LogoSpec::font), "8"},
        {"textsize", 1.2f, number(&LogoSpec::textSize), "100"},
        {"textsize", -1, number(&LogoSpec::textSize), "10"},
        {"textsize", 0.5f, number(&LogoSpec::textSize), "55"},
        {"tColorV", 0.2345f, number(&LogoSpec::textValue), "235"},
        {"logorotate", 0.25f, number(&LogoSpec::graphicRotation), "250"},
    };
    for (const Case& c : cases) {
        LogoDesign design;
        // The allowed items come after the built-in pictures, which is why the slider's far end
        // picks item/cocoa.
        design.graphics = logoGraphics({"cocoa"});
        EXPECT_TRUE(design.applySlider(c.slider, c.value));
        EXPECT_EQ(c.field(design.spec), c.expected) << c.slider << " " << c.value;
    }
    LogoDesign design;
    EXPECT_FALSE(design.applySlider("volume", 1));
    EXPECT_EQ(design.sliderValue("graphic"), 0) << "a graphic outside the list";
    // A list of one entry has no range to spread over, so every fraction means index 0. The next
    // line shows an index past the end clamped to 1.
    EXPECT_EQ(indexFromFraction(0.7f, 1), 0);
    EXPECT_EQ(fractionFromIndex(20, 9), 1);
}

TEST(LogoDesign, TurnsRgbIntoHsvPerMille) {
    // Hue is a share of the full circle: blue at 240 of 360 degrees gives 666.7, rounded to 667.
    // The colour 300, 128, -5 is first clamped to 255, 128, 0, whose hue of about 30.1 degrees
    // gives 84. Grey has no hue or saturation, and 128 / 255 gives a value of 502.
    const std::pair<std::array<int, 3>, Hsv> cases[] = {
        {{255, 0, 0}, {0, 1000, 1000}},   {{0, 0, 0}, {0, 0, 0}},           {{300, 128, -5}, {84, 1000, 1000}},
        {{0, 0, 255}, {667, 1000, 1000}}, {{255, 0, 1}, {999, 1000, 1000}}, {{128, 128, 128}, {0, 0, 502}},
    };
    for (const auto& [rgb, hsv] : cases) EXPECT_EQ(rgbToHsv(rgb[0], rgb[1], rgb[2]), hsv) << rgb[0] << rgb[1] << rgb[2];
}

struct LogoEditorTest : test::ScriptFixture, testing::Test {
    LogoEditorTest() {
        assets.write("logo/bg4.png", test::solidPng(35, 20, test::kRed));
        start(games::orv2::module());
        takeLog();
    }
    void open(const std::string& fields = "") {
        // The fields are pasted in front of the child windows, so text passed here must end with a
        // comma.
        run("MakeDialog{LogoEditor{name='editor', w=400, h=300, logox=10, logoy=20, itemsAllowed={'cocoa', 5}, " +
            fields +
            " Slider{name='background', w=100, h=10}, Slider{name='textx', w=100, h=10},"
            " Button{name='bold', toggle=true, w=10, h=10}}}");
    }
    LogoEditor& editor() { return *LogoEditor::find(manager); }
    ui::SliderWindow& slider(std::string_view name) { return *ui::findAs<ui::SliderWindow>(manager, name); }
};

TEST_F(LogoEditorTest, KeepsItsSlidersInStepWithTheDesign) {
    open("logo={b='bg3', tx=250},");
    // bg3 is index 2 in a list whose last index is 7, hence 2 / 7.
    EXPECT_FLOAT_EQ(slider("background").value(), 2.0f / 7);
    EXPECT_FLOAT_EQ(slider("textx").value(), 0.25f);
    slider("background").setValue(1, true);
    // The message is posted by hand, and the editor takes the new value when settle() lets the
    // queue run.
    manager.postMessage({ui::kSliderValChanged, "background", slider("background").id});
    settle();
    EXPECT_EQ(editor().spec().background, "bg8");
    run("SetTextPosition(0.75, 2) RandomizeLogo()");
    EXPECT_FLOAT_EQ(slider("textx").value(), 0.75f);
    // The 2 passed for the vertical place is clamped to 1, which is 1000 thousandths.
    EXPECT_EQ(editor().spec().textY, 1000);
    // The random background can't be foretold, so its number is read after the "bg" and the slider
    // is compared with that.
    const int background = std::stoi(editor().spec().background.substr(2));
    EXPECT_FLOAT_EQ(slider("background").value(), static_cast<float>(background - 1) / 7);
    EXPECT_EQ(editor().spec().textX, 750) << "a random design keeps the text";
}

TEST_F(LogoEditorTest, TogglesStylesAndHandsTheDesignBackAsText) {
    open();
    // In the raw literal Lua itself reads the doubled backslash, so the logo's text has one
    // backslash and two quotes. GetLogoString() must escape them again, or the text would not
    // load. Pure blue is stored as 667, 1000, 1000, as rgbToHsv gives it.
    run(R"(ToggleBold() SetLogoText('Ann \\ "Co"') SetRightJustify() SetTextColor(0, 0, 255, 0.5))");
    const auto* bold = ui::findAs<ui::ButtonWindow>(manager, "bold");
    EXPECT_TRUE(bold->toggleState());
    run("ToggleBold()");
    EXPECT_FALSE(bold->toggleState());
    EXPECT_EQ(editor().spec().bold, 0);
    EXPECT_EQ(eval("GetLogoString()"),
              R"(return {b="bg4",l="logo/logo10",t="Ann \\ \"Co\"",lx=500,ly=500,la=1000,ls=1000,lf=0,lr=1000,to=6,)"
              R"(ts=40,ta=1000,tch=667,tcs=1000,tcv=1000,tx=500,ty=500,tfo=1,tfi=0,tfb=0})");
    // The text is kept in a Lua global, which outlives the closed editor. It begins with "return",
    // so calling the loaded chunk yields the table for the new editor's logo field.
    run("stored = GetLogoString() PopModal()");
    open("logo=loadstring(stored)(),");
    EXPECT_EQ(eval("GetLogoString() == stored"), "true");
}

TEST_F(LogoEditorTest, StartsItsTogglesAsTheDesignHasThem) {
    // Outline, italic and bold, in the design and then as the buttons show them.
    const std::pair<std::string, std::array<bool, 3>> cases[] = {
        {"tfo=1, tfi=1, tfb=0", {true, true, false}},
        {"tfo=0, tfi=0, tfb=1", {false, false, true}},
    };
    const char* const buttons[] = {"outline", "italic", "bold"};
    for (const auto& [design, shown] : cases) {
        run("MakeDialog{LogoEditor{name='editor', w=400, h=300, logo={" + design +
            "}, Button{name='outline', toggle=true, w=10, h=10}, Button{name='italic', toggle=true, w=10, h=10},"
            " Button{name='bold', toggle=true, w=10, h=10}}}");
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            EXPECT_EQ(ui::findAs<ui::ButtonWindow>(manager, buttons[i])->toggleState(), shown[i])
                << design << " " << buttons[i];
        }
        // The first press takes the style away, and the button says so.
        run("ToggleOutline()");
        EXPECT_EQ(editor().spec().outline > 0, !shown[0]) << design;
        EXPECT_EQ(ui::findAs<ui::ButtonWindow>(manager, "outline")->toggleState(), !shown[0]) << design;
        // The old editor is closed before the next pass opens one of the same name, so the
        // searches by name find the new one.
        run("PopModal()");
        settle();
    }
}

TEST_F(LogoEditorTest, ComposesThePreviewOnlyWhenTheDesignChanged) {
    open();
    EXPECT_EQ(editor().describe(), " preview=10,20 b=bg4 l=logo/logo10 lf=0 lx=500 tx=500 to=5 tfo=1 tfb=0 t=\"\"");
    const auto preview = editor().preview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width, 350);
    EXPECT_EQ(textures.findCreated("$logo-preview-" + std::to_string(editor().id)), preview);
    run("SetGraphicPosition(0, 0)");
    // With no texture cache to work with, the editor hands back the preview it already had,
    // although the design has moved on to lx=0. The cache is put back afterwards for the fixture's
    // sake.
    manager.textures = nullptr;
    EXPECT_NE(editor().describe().find(" lx=0 "), std::string::npos);
    EXPECT_EQ(editor().preview(), preview);
    manager.textures = &textures;
}

TEST_F(LogoEditorTest, WarnOnceForEachNativeWithoutAnEditor) {
    // SetLogoText is called twice yet must warn once, while each of the other names gets a warning
    // of its own. The text given as SetTextColor's last number is reported as a wrong argument.
    run("SetLogoText('a') SetLogoText('b') x = GetLogoString() ToggleItalic() SetTextColor(1, 2, 3, 'no')");
    EXPECT_EQ(eval("x"), "nil");
    const Lines log = takeLog();
    EXPECT_EQ(std::ranges::count(log, "[native-warning] SetLogoText: there is no LogoEditor"), 1);
    EXPECT_EQ(std::ranges::count(log, "[native-warning] GetLogoString: there is no LogoEditor"), 1);
    EXPECT_EQ(std::ranges::count(log, "[native-warning] ToggleItalic: there is no LogoEditor"), 1);
    EXPECT_EQ(std::ranges::count_if(log, [](const std::string& l) { return l.starts_with("[lua-arg] SetTextColor"); }),
              1);
}

}  // namespace
}  // namespace kestrel::game::orv2
