/*
 * Builds in memory the files that a factory screen needs: three Lua scripts, two animation
 * descriptions and a set of plain PNG pictures. The pictures are painted from a table of names,
 * sizes, shapes and colours. The animation descriptions cut frames out of two of those pictures,
 * so the frame sizes and the table have to agree.
 */
#include "support/game/factory_files.h"

#include <cmath>

#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"

namespace kestrel::test {
namespace {

// The defaults are built first and `gFactoryKeys` is copied over them, so a key replaces its whole
// entry: to change one point of `conveyorpath`, pass the full list. An entry without a key counts
// as number 1 and would replace the "score" text. The window's constructor is looked up by the
// name in `gFactoryType`, so both globals must be set before the script runs.
constexpr std::string_view kFactoryScript = R"lua(
local font = {"__DEFAULT", 24, {1, 1, 1, 1}}
local factory = {
    name = "factory", x = 0, y = 0, w = 800, h = 600,
    recipe = {"cacao", "sugar", "milk"}, appearance = {code = "bar"},
    countdowntime = 1000, gametime = 20000,
    missed = {{660, 170}, {700, 170}, {740, 170}},
    conveyorpath = {{-30, 540}, {80, 540}, {190, 540}, {300, 540}},
    productpath = {{695, 380}, {695, 440}, {695, 500}, {695, 555}},

    machine = "image/machine_2", traytime = 8000,
    traypath = {{695, 300}, {695, 0}, {100, 0}, {100, 250}, {100, 450}, {695, 450}, {695, 300}},

    matchBonus = {0, 0, 1, 2, 4}, gridx = 75, gridy = 0, top_hood = {300, 20}, bottom_hood = {300, 480},

    Text{name = "score", x = 680, y = 40, w = 80, h = 50, flags = 5, font = font},
    Text{name = "time", x = 680, y = 115, w = 80, h = 30, flags = 5, font = font},
    Text{name = "countdown", x = 200, y = 200, w = 200, h = 100, flags = 5, font = {font[1], 80, font[3]}},
}
for key, value in pairs(gFactoryKeys or {}) do factory[key] = value end

MakeDialog{
    Rectangle{x = 0, y = 0, w = 800, h = 600, color = Color(60, 44, 36)},
    getfenv()[gFactoryType](factory),
    Button{name = "go", x = 740, y = 570, w = 60, h = 30},
    Button{name = "pause", x = 740, y = 570, w = 60, h = 30},
    Window{name = "information", x = 250, y = 220, w = 300, h = 160},
})lua";

// The hook runs before the dialog is built, so it can still set `gPauseText`. That global must
// hold a text or number by then, since joining nil to a string stops the script with an error.
constexpr std::string_view kPauseScript = R"lua(
if gOnPause then gOnPause() end
MakeDialog{
    Rectangle{x = 0, y = 0, w = 300, h = 160, color = Color(240, 225, 190)},
    Text{name = "reason", x = 0, y = 60, w = 300, h = 40, flags = 5, label = "#" .. gPauseText,
         font = {"__DEFAULT", 24, {0, 0, 0, 1}}},
})lua";

// The score is stored before the hook is called, so `gOnGameOver` can already read `gFinalScore`,
// and the label shows whatever the global holds after the hook.
constexpr std::string_view kGameOverScript = R"lua(
gFinalScore = GetScore()
if gOnGameOver then gOnGameOver() end
MakeDialog{
    Rectangle{x = 0, y = 0, w = 300, h = 160, color = Color(240, 225, 190)},
    Text{name = "result", x = 0, y = 60, w = 300, h = 40, flags = 5, label = "#Score " .. gFinalScore,
         font = {"__DEFAULT", 24, {0, 0, 0, 1}}},
})lua";

// A box fills the whole picture, a disc the ellipse that touches its four sides, and a ring only
// the rim of that ellipse.
enum class Shape { kBox, kDisc, kRing };

// One row of the table below. `name` is a path without its extension, which is added when the file
// is made.
struct Picture {
    const char* name;
    int width;
    int height;
    Shape shape;
    Rgba color;
};

constexpr Rgba kSteel{150, 155, 165, 255};
constexpr Rgba kIron{90, 95, 105, 255};
constexpr Rgba kBrass{200, 160, 70, 255};
constexpr Rgba kCard{170, 125, 80, 255};

// The two sheets at the end are cut into frames by `factoryFiles`: 48 pixels are two gun frames of
// 24, and 120 are two powerup frames of 60. A shape is painted over the whole picture, so each
// powerup frame shows one half of a single ring.
constexpr Picture kPictures[] = {
    {"items/cacao", 32, 32, Shape::kDisc, {120, 60, 20, 255}},
    {"items/sugar", 26, 26, Shape::kBox, {250, 200, 220, 255}},
    {"items/milk", 32, 32, Shape::kDisc, {245, 245, 255, 255}},
    {"items/bar_big", 96, 64, Shape::kBox, {130, 30, 110, 255}},
    {"image/item_ring", 44, 44, Shape::kRing, kOpaqueWhite},
    {"image/item_ring_rainbow", 44, 44, Shape::kRing, kGreen},
    {"image/ingredient_arm_1", 8, 60, Shape::kBox, kIron},
    {"image/ingredient_arm_2", 16, 120, Shape::kBox, kSteel},
    {"image/ingredient_finger_1", 4, 20, Shape::kBox, kBrass},
    {"image/ingredient_finger_2", 4, 20, Shape::kBox, kBrass},
    {"image/gun_base", 72, 72, Shape::kDisc, kIron},
    {"image/box_open", 100, 70, Shape::kBox, kIron},
    {"image/box_open_mask", 100, 50, Shape::kBox, kCard},
    {"image/timer_face", 90, 90, Shape::kDisc, kIron},
    {"image/timer_hand", 4, 80, Shape::kBox, kRed},
    {"image/machine_2", 170, 190, Shape::kBox, kIron},

    {"image/tray3", 150, 150, Shape::kDisc, kSteel},
    {"image/tray3_ring", 150, 150, Shape::kRing, kOpaqueWhite},
    {"image/tray_arm_1", 20, 100, Shape::kBox, kIron},
    {"image/tray_arm_2", 16, 100, Shape::kBox, kSteel},
    {"image/tray_arm_3", 12, 100, Shape::kBox, kIron},
    {"image/tray_arm_4", 8, 100, Shape::kBox, kSteel},
    {"image/machine_stack_finger_upper", 56, 133, Shape::kRing, kBrass},
    {"image/machine_stack_finger_lower", 56, 133, Shape::kRing, kBrass},

    {"image/machine_meter", 70, 60, Shape::kBox, kSteel},
    {"image/machine_needle", 14, 4, Shape::kBox, kRed},
    {"image/conveyor_base_mask_upper", 470, 60, Shape::kBox, kIron},
    {"image/conveyor_base_mask_lower", 470, 50, Shape::kBox, kIron},
    {"image/conveyor_belt_narrow_seam", 450, 3, Shape::kBox, kSteel},
    {"image/conveyor_belt_gridtarget", 50, 50, Shape::kRing, kGreen},
    {"cursor/cursor", 32, 32, Shape::kDisc, kOpaqueWhite},
    {"cursor/gun_aimer", 32, 32, Shape::kRing, kOpaqueWhite},

    {"image/gun_frames", 48, 70, Shape::kBox, kBrass},
    {"image/powerup_frames", 120, 60, Shape::kRing, kOpaqueWhite},
};

Bytes paint(const Picture& picture) {
    return gfx::encodePng(paintImage(picture.width, picture.height, [&](int x, int y) {
        // The distance is taken from the pixel's centre and scaled so that each side of the
        // picture lies at 1. In a width of 32, column 0 gives 1/32 - 1 = -0.97 and column 31 gives
        // 63/32 - 1 = 0.97.
        const double fromCentre = std::hypot((2.0 * x + 1) / picture.width - 1, (2.0 * y + 1) / picture.height - 1);
        // Beyond 1 lie the corners, which only a box paints. A ring keeps the outer 15 percent:
        // about 3.3 pixels of the radius of 22 in a picture of 44 x 44, and more along the longer
        // axis of an oblong one.
        const bool inked =
            picture.shape == Shape::kBox || (fromCentre <= 1 && (picture.shape == Shape::kDisc || fromCentre >= 0.85));
        return inked ? picture.color : kClear;
    }));
}

}  // namespace

std::vector<TestFile> factoryFiles() {
    // The sparkle rests on its last frame, which is one clear pixel.
    std::vector<gfx::SpriteFrame> sparkle = frameRow(2, 60, 60, 30, 30);
    // A ring leaves the corners of its picture unpainted, so a clear pixel can be had from the
    // same sheet.
    sparkle.push_back(frameRow(1, 1, 1).front());
    std::vector<TestFile> files{
        {"ui/factory.lua", kFactoryScript},
        {"ui/game_pause.lua", kPauseScript},
        {"ui/chocolate_gameover.lua", kGameOverScript},
        {"image/gun.xml", writeAnimXml({.image = "gun_frames.png", .frames = frameRow(2, 24, 70, 12, 85)})},
        {"image/powerup.xml", writeAnimXml({.image = "powerup_frames.png", .frames = sparkle})},
    };
    // This also makes `gun_frames.png` and `powerup_frames.png`, which the two descriptions above
    // name, so those rows must stay in the table.
    for (const Picture& picture : kPictures) files.emplace_back(std::string(picture.name) + ".png", paint(picture));
    return files;
}

}  // namespace kestrel::test
