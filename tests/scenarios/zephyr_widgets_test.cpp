/*
 * The fixture replaces the sample game's main loop with one that opens a screen of widgets and
 * records the messages it receives, and adds pictures in plain colours for that screen. Each test
 * runs this game once and compares pixels of a screenshot, lines of the dump or Lua globals with
 * what the tables in kScreen ask for. Positions and colours in the checks follow from the numbers
 * in those tables, so a change to the screen has to be carried over to the tests. Flat colours let
 * a single pixel tell which picture is on top, how it is turned and where it has moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/image.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// A Main that opens the widget screen and notes every message as "TYPE NAME" in `received`.
constexpr const char* kMain = R"(
dofile("locations/defines.lua")
dofile("scripts/style.lua")

return function()
    received = {}
    PushModal("scripts/widgets.lua")
    ReadFile("scripts/widgets.lua")
    while true do
        local message = WaitForMessage()
        if message then table.insert(received, message.type .. " " .. message.name) end
    end
end
)";

/// Every widget of the kit on one screen, and an object window whose scene shows layers, a mirror, a turn about a
/// pivot, additive blending, a move and a text with an outline and a shadow. The object window's origin is (300, 250);
/// a picture is centred on its sprite's place.
constexpr const char* kScreen = R"(
local function still(file) return {{file = file, anim = false}} end

MakeDialog{
    Bitmap{image = "images/menu_back"},
    KDial{name = "dial", x = 20, y = 20, w = 100, h = 100, needle = "images/test_needle.png", center_x = 50,
          center_y = 50, needle_regx = 2, needle_regy = 38, startpos = 0.25},
    KSweepDial{name = "sweep", x = 140, y = 20, w = 100, h = 100, needle = "images/test_needle.png",
               sweep = "images/test_yellow.png", center_x = 50, center_y = 50, needle_regx = 2, needle_regy = 38,
               startpos = 0.4},
    RTimer{name = "timer", x = 260, y = 20, w = 120, h = 30, isincrementing = false, starttime = 90000,
           font = Font(24)},
    RShrinkText{name = "shrink", x = 260, y = 60, w = 200, h = 30, font = Font(40),
                label = "#A label far too long for its box"},
    RDisableButton{name = "ok_button", x = 20, y = 140, w = 120, h = 40, sound = "sfx/click.ogg",
                   graphics = {"images/button_up", "images/button_down", "images/button_over",
                               "images/test_off.png"},
                   Label{name = "ok_label", text = "OK", w = 120, h = 40}},
    RDisableButton{name = "off_toggle", type = 1, disabled = true, x = 160, y = 140, w = 120, h = 40,
                   graphics = {"images/button_up", "images/button_down", "images/button_over",
                               "images/test_off.png"},
                   Label{name = "off_label", text = "Off", w = 120, h = 40}},
    RTextEditDisable{name = "player_name", x = 300, y = 140, w = 200, h = 40, label = "Ann", disable = "ok_button",
                     font = Font(24)},
    KSplit9Image{name = "frame", image = "images/test_frame.png", x = 20, y = 260, w = 200, h = 100, x1 = 10,
                 x2 = 10, y1 = 10, y2 = 10},
    BLayeredWindow{name = "layers", x = 20, y = 380, w = 200, h = 40,
        SelectLayer(0), Label{name = "layer0", text = "Layer 0", w = 200, h = 40},
        SelectLayer(1), Label{name = "layer1", text = "Layer 1", w = 200, h = 40},
    },
    RWindow{name = "night", x = 300, y = 250, w = 480, h = 330, bgcolor = {0, 0, 0, 1}},
    TSlider{name = "volume", x = 600, y = 20, w = 150, h = 20},
    RBounceWindow{name = "bouncer", x = 600, y = 60, w = 50, h = 50, targetposx = 700, bouncelen = 200,
                  bgcolor = {0, 1, 0, 1}},
    RActiveTextLayer{name = "risers", x = 600, y = 120, w = 100, h = 50},
    RAdapt{name = "adapted"},
    RSpriteLayer{name = "sprite_layer"},
    VRegister{name = "register", x = 600, y = 180, w = 160, h = 40, numDigits = 4,
              digit = {w = 40, h = 40, font = {"__DEFAULT", 32, {1, 1, 1, 1}}}},
    VObjectWindow{name = "objects", x = 300, y = 250, w = 480, h = 330, objects = {
        {name = "stack", x = 30, y = 30, children = {
            first = {x = 10, layer = 2, assets = {look = still("images/test_blue.png")}},
            second = {x = 0, layer = 1, assets = {look = still("images/test_red.png")}}}},
        {name = "mirror", x = 100, y = 20, hflip = true, assets = {look = still("images/test_half.png")}},
        {name = "turned", x = 200, y = 20, rotation = {0, 0, 1.5707963},
         assets = {look = still("images/test_bar.png")}},
        {name = "base", x = 300, y = 20, layer = 1, assets = {look = still("images/test_red.png")}},
        {name = "glow", x = 310, y = 20, layer = 2, blend = 2, assets = {look = still("images/test_blue.png")}},
        {name = "mover", x = 20, y = 150, assets = {look = still("images/test_blue.png")},
         effects = {{type = "Move", x = 120, y = 150, time = 300}}},
        {name = "words", x = 200, y = 150, text = {t = {x = 0, y = 0, label = "#Zephyr", w = 200, h = 60,
         font = {"__DEFAULT", 40, {1, 1, 0, 1}}, outline = {{0, 0, 1, 1}, 3}, shadow = {4, 4, {1, 0, 0, 1}}}}},
        {name = "flipper", x = 400, y = 20, continuous = true, assets = {look = {{file = "sheets/test_flip"}}}},
    }},
}
)";

/// Three frames, red, green and blue. Its animation sounds a file that the sound player names in the log, then shows
/// the green frame when it is told the sprite's delay of 60 ms, else the blue one, and stays there.
constexpr const char* kFlipSheet = R"(<sequence>
  <img name="test_flip.png"/>
  <framelist>
    <frame x="0" y="0" w="20" h="20" regx="10" regy="10"/>
    <frame x="20" y="0" w="20" h="20" regx="10" regy="10"/>
    <frame x="40" y="0" w="20" h="20" regx="10" regy="10"/>
  </framelist>
  <script>function DoAnim() playsound("sfx/flip") if getdelay() == 60 then frames{2} else frames{3} end pause() end</script>
</sequence>)";

// Paints the picture by asking colorAt for the colour of each pixel and returns it as PNG bytes,
// ready to be written as a game file.
Bytes png(int width, int height, const std::function<Rgba(int x, int y)>& colorAt) {
    return gfx::encodePng(paintImage(width, height, colorAt));
}

// Compares red, green and blue and leaves alpha out. A channel may be off by up to 8, so 247
// passes for 255 and 246 does not, which absorbs small rounding from blending and scaling.
bool near(const Rgba& pixel, const Rgba& expected) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > 8) return false;
    }
    return true;
}

// The right and bottom edges of the box are exclusive, so {160, 140, 120, 40} covers 4800 pixels.
// Softened edges of text mostly fall outside the tolerance of near(), which is why callers ask for
// a minimum and not an exact count.
int countIn(const gfx::ImageData& image, gfx::RectI box, const Rgba& color) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) count += near(pixelAt(image, x, y), color);
    }
    return count;
}

// Adds up the channels of every fourth pixel in both directions, 200 by 150 samples of an 800 by
// 600 picture. The sum has no unit and is only good for comparing two screenshots of that size.
double brightness(const gfx::ImageData& image) {
    double sum = 0;
    for (int y = 0; y < 600; y += 4) {
        for (int x = 0; x < 800; x += 4) {
            const Rgba pixel = pixelAt(image, x, y);
            sum += pixel[0] + pixel[1] + pixel[2];
        }
    }
    return sum;
}

// GoogleTest builds a new fixture for each test, so each one has its own folder and no progress or
// files carry over.
class SpinOffWidgets : public testing::Test {
protected:
    SpinOffWidgets() {
        // The sample goes in first, because the writes below have to be the last word on any path
        // they share with it, the main loop above all.
        writeSpinOff(game);
        game.write({"scripts/mainloop.lua", kMain});
        game.write({"scripts/widgets.lua", kScreen});
        game.write({"images/test_red.png", solidPng(40, 20, kRed)});
        game.write({"images/test_blue.png", solidPng(20, 20, kBlue)});
        game.write({"images/test_bar.png", solidPng(40, 10, kRed)});
        game.write({"images/test_needle.png", solidPng(4, 40, kOpaqueWhite)});
        game.write({"images/test_yellow.png", solidPng(100, 100, Rgba{255, 255, 0, 255})});
        game.write({"images/test_off.png", solidPng(120, 40, Rgba{128, 128, 128, 255})});
        game.write({"sheets/test_flip.xml", kFlipSheet});
        // The bands of 20 pixels match the three frames of kFlipSheet: x from 0 to 19 is red, 20
        // to 39 green and 40 to 59 blue. A wrong frame therefore shows as a wrong colour.
        game.write({"sheets/test_flip.png", png(60, 20, [](int x, int) {
                        return x < 20 ? kRed : x < 40 ? kGreen : kBlue;
                    })});
        // Only the right half is painted, so the picture differs from its mirror image and a flip
        // can be seen.
        game.write({"images/test_half.png", png(20, 20, [](int x, int) { return x < 10 ? kClear : kGreen; })});
        // The red border is 10 pixels wide on each side, the same as x1, x2, y1 and y2 of the
        // frame in kScreen. The white middle is thus exactly the part that stretches.
        game.write({"images/test_frame.png", png(30, 30, [](int x, int y) {
                        const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
                        return border ? kRed : kOpaqueWhite;
                    })});
    }

    Scenario game;
};

TEST_F(SpinOffWidgets, DrawTheKitAndAnObjectWindowFromLuaTables) {
    // The wait outlasts both the 300 ms move of the object window and the 200 ms bounce of the
    // panel, so the picture shows them at rest.
    const RunResult run = game.play(withScenarioPaths(game,
                                                      "expect-window scripts/widgets.lua\n"
                                                      "wait 700\n"
                                                      "screenshot-logical {widgets.png}\n"
                                                      "dump\n"));
    ASSERT_TRUE(run.passed()) << run.err;
    const gfx::ImageData shot = game.image("widgets.png");
    // Takes places in the object window's own coordinates and adds its origin, so the numbers
    // below can be read against the x and y in kScreen. The window named night lies at the same
    // origin and gives an opaque black ground wherever no sprite is drawn.
    const auto at = [&](int x, int y) { return pixelAt(shot, 300 + x, 250 + y); };
    // Red is 40 wide about x = 30 and covers 10 to 50; blue is 20 wide about x = 40 and covers 30
    // to 50. At 40 both are present and the layer decides, at 15 there is only red.
    EXPECT_TRUE(near(at(40, 30), kBlue)) << "the child of the higher layer is drawn over the lower";
    EXPECT_TRUE(near(at(15, 30), kRed));
    // The picture spans 90 to 110 about x = 100. Flipped, its green half lies left of 100 and its
    // clear half right of it, where the black ground shows through.
    EXPECT_TRUE(near(at(95, 20), kGreen)) << "the mirrored picture shows its right half on the left";
    EXPECT_TRUE(near(at(105, 20), Rgba{0, 0, 0, 255}));
    // The bar is 40 by 10 about (200, 20). Upright it reaches from y = 0 to 40 but only from x =
    // 195 to 205, so (200, 35) is inside and (215, 20), which the unturned bar would cover, is
    // outside.
    EXPECT_TRUE(near(at(200, 35), kRed)) << "turned a quarter about its place";
    EXPECT_TRUE(near(at(215, 20), Rgba{0, 0, 0, 255}));
    // Red covers 280 to 320 and the glow 300 to 320. In the overlap the channels add up to
    // magenta, while plain drawing would give blue; at 290 the red is alone.
    EXPECT_TRUE(near(at(310, 20), Rgba{255, 0, 255, 255})) << "blue added to red";
    EXPECT_TRUE(near(at(290, 20), kRed));
    // Both ends of the move are checked, the target for the picture and the start for the bare
    // ground it left behind.
    EXPECT_TRUE(near(at(120, 150), kBlue)) << "moved to its target";
    EXPECT_TRUE(near(at(20, 150), Rgba{0, 0, 0, 255}));
    // The box begins at the window's origin plus the sprite's place, 300 + 200 and 250 + 150. It
    // is 10 rows taller than the label, which takes in the shadow that falls 4 pixels lower.
    const gfx::RectI words{500, 400, 200, 70};
    EXPECT_GT(countIn(shot, words, Rgba{255, 255, 0, 255}), 50) << "the text";
    EXPECT_GT(countIn(shot, words, kBlue), 50) << "its outline";
    EXPECT_GT(countIn(shot, words, kRed), 20) << "its shadow";

    // The toggle has 4800 pixels, part of them under its label, so the limit sits well below the
    // full area.
    EXPECT_GT(countIn(shot, {160, 140, 120, 40}, Rgba{128, 128, 128, 255}), 1000) << "a disabled toggle's own look";
    // The frame is 200 by 100 at (20, 260). Less 10 on each side, the centre is 180 by 80 at (30,
    // 270), or 14400 pixels, so an unstretched middle of 10 by 10 could not reach the limit.
    EXPECT_GT(countIn(shot, {30, 270, 180, 80}, kOpaqueWhite), 10000) << "the frame's stretched centre";
    EXPECT_TRUE(run.says("RTimer \"timer\""));
    // The panel is 50 by 50, and (725, 85) is its middle once its left edge has come from 600 to
    // 700. The second point lies in the place where it started.
    EXPECT_TRUE(near(pixelAt(shot, 725, 85), kGreen)) << "the panel bounced onto its target";
    EXPECT_FALSE(near(pixelAt(shot, 610, 85), kGreen));
    // Apart from the bouncer, these widgets have no pixel check here; the test asks only that the
    // Lua tables made a window of each type.
    for (const char* dumped : {"Slider \"volume\"", "RBounceWindow \"bouncer\"", "RActiveTextLayer \"risers\"",
                               "RAdapt \"adapted\"", "RSpriteLayer \"sprite_layer\""}) {
        EXPECT_TRUE(run.says(dumped)) << dumped;
    }
}

TEST_F(SpinOffWidgets, AnimateSheetsThroughTheirScriptsAndRollTheMoneyCounter) {
    // The dump may give the value 305 before the drawn digits have come to rest, so the script
    // waits again before it takes the screenshot.
    const RunResult run = game.play(withScenarioPaths(game,
                                                      "expect-window scripts/widgets.lua\n"
                                                      "lua SetManagedValue('current_level_total', 305)\n"
                                                      "expect-dump 2000 digits=4 value=305\n"
                                                      "wait 700\n"
                                                      "screenshot-logical {counter.png}\n"),
                                    {"--log", game.path("run.log")});
    ASSERT_TRUE(run.passed()) << run.err;
    const gfx::ImageData shot = game.image("counter.png");
    // The sprite named flipper stands at (400, 20) in the window, which is (700, 270) on the
    // screen. Blue here would mean that the script got another delay than 60, and red that it did
    // not leave the first frame.
    EXPECT_TRUE(near(pixelAt(shot, 700, 270), kGreen)) << "the sheet's script was told the delay and showed frame 2";

    // Places count from the right: 0 is the units cell at x = 720 and 3 the thousands cell at x =
    // 600, each 40 wide. For 305 the cell of place 1 must hold ink, since a zero between other
    // digits is drawn, while the thousands cell stays empty.
    const auto ink = [&](int place) { return countIn(shot, {720 - 40 * place, 180, 40, 40}, kOpaqueWhite); };
    EXPECT_EQ(ink(3), 0) << "no leading zero";
    for (int place = 0; place < 3; ++place) EXPECT_GT(ink(place), 20) << place;

    // The sheet names its sound without an extension, and the complaint about that is the trace
    // that the call leaves in the log.
    EXPECT_NE(game.folder().read("run.log").find("'sfx/flip' has no .ogg extension"), std::string::npos)
        << "playsound reached the sound player";
}

TEST_F(SpinOffWidgets, TransitionsHoldMainSwallowInputAndRunTheirCommands) {
    // The queued function sets firstDone only after DoTransition returns, so a nil firstDone in
    // mid-transition shows that the call holds its caller. The message posted meanwhile has to
    // wait its turn: chainedDone is still nil just after firstDone is set. The first click hits
    // the middle of ok_button during a transition and must leave no entry in received, nor may the
    // transition messages themselves. The same click at the end is recorded, which proves that the
    // point is right and that input has come back.
    const RunResult run = game.play(
        withScenarioPaths(game,
                          "expect-window scripts/widgets.lua\n"
                          "wait 300\n"
                          "screenshot-logical {before.png}\n"
                          "lua table.insert(gCommandQueue, function() DoTransition(1001) firstDone = true end)\n"
                          "wait 50\n"
                          "lua PostMessage(CreateNamedMessage(1001, 'chainedDone = true'))\n" +
                              clickAt(80, 160) +
                              "wait 250\n"
                              "screenshot-logical {black.png}\n"
                              "expect-lua 100 firstDone == nil\n"
                              "expect-lua 2000 firstDone == true\n"
                              "expect-lua 100 chainedDone == nil\n"
                              "expect-lua 2000 chainedDone == true\n"
                              "lua PostMessage(CreateNamedMessage(1002, 'postedDone = true'))\n"
                              "expect-lua 2000 postedDone == true\n"
                              "expect-lua 100 table.getn(received) == 0\n" +
                              clickAt(80, 160) + "expect-lua 1000 received[table.getn(received)] == '3 ok_button'\n"));
    EXPECT_TRUE(run.passed()) << run.err;
    // The screen is compared with its own earlier picture and need not be fully black, so the
    // exact moment of the screenshot within the fade matters less.
    EXPECT_LT(brightness(game.image("black.png")), brightness(game.image("before.png")) / 4);
}

}  // namespace
}  // namespace kestrel::test
