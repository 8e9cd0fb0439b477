/*
 * Checks how a slider turns its style into a shape, how its rail is drawn, and what it reports
 * when it is dragged, pressed or set. The fixture writes small images whose sizes enter the
 * expected numbers: a 20 by 12 knob, 8 by 10 caps and a rail 6 wide. The slider helper builds on
 * these, and its argument overrides the defaults. Messages to the parent are read from the script
 * log, and volume changes from the manager's hook.
 */
#include <cmath>

#include "ui/widgets/slider_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using test::moveMouse;
using test::pressMouse;
using test::releaseMouse;

class Sliders : public UiTest {
protected:
    Sliders() {
        writeImage("knob.png", 20, 12);
        writeImage("lit.png", 20, 12);
        writeImage("cap.png", 8, 10);
        writeImage("rail.png", 6, 1);
    }

    SliderWindow& slider(const MapStyle& style = {}) {
        const MapStyle images{{"name", "s"},      {"sliderimage", "knob"}, {"sliderrollimage", "lit"},
                              {"railtop", "cap"}, {"railmid", "rail"},     {"railbot", "cap"}};
        return add<SliderWindow>("Slider", with(at({100, 100, 200, 50}, images), style));
    }

    Lines destinations() {
        Lines lines;
        for (const DrawCall& call : draw()) {
            lines.push_back(format("%s %g", str(call.destination).c_str(), call.rotation));
        }
        return lines;
    }
};

TEST_F(Sliders, TheStyleGivesOrientationThicknessAndValue) {
    // The knob's travel is the length less the knob: 0.5 * (200 - 20) = 90. Values are clamped to
    // 0 and 1, and NaN becomes 1. Without "hslider" the slider is horizontal when wider than high,
    // so 50 by 50 is vertical. Its thickness comes from the knob and its offset, 12 + 3 = 15, or
    // from the cap when there is no knob.
    const std::pair<MapStyle, const char*> cases[] = {
        {{{"value", 0.5}}, "200,12 value=0.500 horizontal knob=90,0,20,12"},
        {{{"value", 1.5}, {"hslider", -1}, {"yoffset", -3}}, "200,15 value=1.000 horizontal knob=180,-3,20,12"},
        {{{"value", std::nan("")}, {"hslider", 0}}, "20,50 value=1.000 vertical knob=0,38,20,12"},
        {{{"value", -1}, {"w", 50}, {"scale", 0.5}}, "10,50 value=0.000 vertical knob=0,0,10,6"},
        {{{"sliderimage", ""}}, "200,8 value=0.000 horizontal knob=0,0,0,0 noknob"},
    };
    for (const auto& [style, expected] : cases) {
        const Window& window = slider(style);
        EXPECT_EQ(format("%d,%d", window.rect.w, window.rect.h) + window.describe(), expected);
    }
}

TEST_F(Sliders, TheRailStandsUprightOrIsTurnedAboutEachPiecesCentre) {
    Window& vertical = slider({{"hslider", 0}});
    EXPECT_EQ(destinations(), (Lines{"106,100,8,10 0", "107,110,6,30 0", "106,140,8,10 0", "100,100,20,12 0"}));
    // draw returns the calls of all windows, so the first slider has to go before the second is
    // looked at.
    manager.destroyWindow(&vertical);
    slider();
    // Each piece is given unturned and then rotated about its centre. The rail covers x 110 to 290
    // around y 106, so its centre is (200, 106) and its unturned 6 by 180 rectangle starts at
    // (197, 16).
    EXPECT_EQ(destinations(), (Lines{"101,101,8,10 -90", "197,16,6,180 -90", "291,101,8,10 -90", "100,100,20,12 0"}));
}

TEST_F(Sliders, ADragFollowsThePointerAnywhereAndTellsTheParentAtOnce) {
    const SliderWindow& window = slider();
    std::vector<float> values;
    manager.addWatcher({window.id, kSliderValChanged, [&](const Message&) { values.push_back(window.value()); }});
    moveMouse(manager, 105, 105);
    EXPECT_EQ(draw().back().texturePath, "lit.png");

    pressMouse(manager, 105, 105);
    // The press took the knob 5 pixels from its left edge, so this move puts it at 45 of 180,
    // which is 0.25. The height of the pointer does not matter. The move to -5 adds no value, and
    // 700 is clamped to 1.
    moveMouse(manager, 150, 400);
    moveMouse(manager, -5, 400);
    moveMouse(manager, 700, 400);
    releaseMouse(manager, 900, 400);
    moveMouse(manager, 150, 105);
    moveMouse(manager, 150, 400);
    EXPECT_EQ(values, (std::vector<float>{0.25, 1}));
    EXPECT_EQ(sink.log, (Lines{"message 9 s", "message 9 s", "message 10 s"}));
    EXPECT_EQ(draw().back().texturePath, "knob.png");
    EXPECT_FALSE(manager.isCaptured(window.id));
}

TEST_F(Sliders, APressOnTheRailOnlyAsksForAPage) {
    const SliderWindow& window = slider({{"value", 0.5}});
    // At 0.5 the knob covers x 190 to 209, so 189 and 210 are the nearest pixels on either side.
    pressMouse(manager, 189, 105);
    pressMouse(manager, 210, 105);
    EXPECT_EQ(scriptLog(), (Lines{"message 11 s", "message 12 s"}));
    EXPECT_EQ(window.value(), 0.5F);
}

TEST_F(Sliders, OneWithoutAKnobStaysSilent) {
    slider({{"sliderimage", ""}}).setValue(0.5F, false);
    pressMouse(manager, 105, 105);
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Sliders, AnOptionsWindowSetsTheVolumesAndKeepsTheirChangesFromTheScripts) {
    sink.prefs = {{"soundlevel", "600"}, {"ambientlevel", "loud"}};
    manager.sliderHook = [&](const std::string& name, float value) { events.push_back(name + format(" %g", value)); };
    std::vector<SliderWindow*> sliders;
    add("OptionsWindow", {}, [&] {
        for (const char* name :
             {"sfxlevelslider", "musicslider", "options_musiclevel_slider", "ambientslider", "other"}) {
            sliders.push_back(&slider({{"name", name}, {"value", 1}}));
        }
    });
    std::string values;
    for (const SliderWindow* window : sliders) values += format("%g ", window->value());
    // Preferences are in thousandths, so "600" gives 0.6, and text that is not a number gives 0.
    // The two music sliders have no preference and get defaults that differ by name; "other" keeps
    // its own 1.
    EXPECT_EQ(values, "0.6 0.65 0.75 0 1 ");

    sliders.front()->setValue(0.25F, false);
    sliders.back()->setValue(0.25F, false);
    EXPECT_EQ(events, Lines{"sfxlevelslider 0.25"});
    EXPECT_EQ(scriptLog(), Lines{"message 9 other"});
}

}  // namespace
}  // namespace kestrel::ui
