/*
 * Paints the pictures of a map and a port from formulas and pairs each sheet of frames with the
 * description that cuts it up. Discs serve as markers and arrowheads as vehicles, so a test can
 * tell from a few pixels which picture, frame or heading was drawn. Frames lie side by side in one
 * row: dividing x by the frame's side gives the frame, and the remainder the place in it.
 */
#include "support/game/scene_assets.h"

#include <cmath>
#include <numbers>

#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

constexpr int kHeadings = 8;
constexpr int kVehicleSide = 32;
constexpr int kMarkerSide = 20;
constexpr int kMarkerFrames = 4;

constexpr Rgba kSea{120, 180, 220, 255};
constexpr Rgba kOrange{240, 150, 30, 255};
constexpr Rgba kGrey{110, 110, 110, 255};

// Measured from the pixel's centre to the middle of the square, which for an even side lies on the
// corner between four pixels.
double distanceFromCentre(int x, int y, int side) {
    return std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
}

Bytes discPng(int side, Rgba color) {
    // With a side of 6 the radius is 3: the corner pixel is 3.54 away and stays clear, while its
    // neighbour in the same row is 2.92 away and is painted.
    return gfx::encodePng(paintImage(
        side, side, [&](int x, int y) { return distanceFromCentre(x, y, side) <= side / 2 ? color : kClear; }));
}

Bytes growingDiscsPng(Rgba color) {
    return gfx::encodePng(paintImage(kMarkerSide * kMarkerFrames, kMarkerSide, [&](int x, int y) {
        // The radii of the four frames are 6, 7, 8 and 9, so even the largest disc stays within
        // its cell of 20 and does not touch the next frame.
        const int radius = kMarkerSide / 2 - kMarkerFrames + x / kMarkerSide;
        return distanceFromCentre(x % kMarkerSide, y, kMarkerSide) <= radius ? color : kClear;
    }));
}

/// One arrowhead for each heading; only what lies at least `from` pixels ahead of its centre is painted.
Bytes arrowsPng(Rgba color, double from = -10) {
    return gfx::encodePng(paintImage(kVehicleSide * kHeadings, kVehicleSide, [&](int x, int y) {
        const int heading = x / kVehicleSide;
        const double angle = 2 * std::numbers::pi * heading / kHeadings;
        const double right = x % kVehicleSide - kVehicleSide / 2;
        const double down = y - kVehicleSide / 2;
        // Turns the pixel's offset into the arrow's own axes. For heading 0 the sine is 0 and the
        // cosine 1, so `ahead` is -down and the arrow points up; for heading 2, a quarter turn,
        // `ahead` is `right`.
        const double ahead = right * std::sin(angle) - down * std::cos(angle);
        const double aside = right * std::cos(angle) + down * std::sin(angle);
        // The tip lies 14 pixels ahead and the half width grows by one for every three pixels
        // back, to 8 at the tail, 10 pixels behind the centre. The tail's corners are 12.8 from
        // the centre, so the arrow fits its cell of 32 at every heading.
        return ahead >= from && std::abs(aside) * 3 <= 14 - ahead ? color : kClear;
    }));
}

// `picture` has to be `frames` times `side` wide: 8 x 32 = 256 for vehicles and 4 x 20 = 80 for
// markers. The last two arguments of `frameRow` put each frame's anchor in its middle.
void addSheet(std::vector<TestFile>& files, const std::string& name, Bytes picture, int frames, int side) {
    files.emplace_back(name + ".png", std::move(picture));
    files.emplace_back(name + ".xml", writeAnimXml({.image = name + ".png",
                                                    .frames = frameRow(frames, side, side, side / 2, side / 2)}));
}

}  // namespace

std::vector<TestFile> mapAssets() {
    std::vector<TestFile> files{
        {"image/world.png", solidPng(800, 600, kSea)},
        {"image/worldmap_clouds.png",
         gfx::encodePng(paintImage(800, 40,
                                   [](int x, int /*y*/) {
                                       // Bands of 120 pixels with gaps of 80. The width of 800 is
                                       // four whole periods, so copies laid side by side continue
                                       // the pattern.
                                       return x % 200 < 120 ? Rgba{255, 255, 255, 160} : kClear;
                                   }))},
        {"image/port_visited.png", discPng(kMarkerSide, kGreen)},
        {"image/icon_shop.png", discPng(kMarkerSide, kBlue)},
        {"image/port_current.png", discPng(2 * kMarkerSide, kOpaqueWhite)},
        {"image/traveldot.png", discPng(6, kOpaqueBlack)},
        {"fonts/fertigo.mvec", fontFile()},
    };
    // These four sheets share their shapes and differ only in colour.
    addSheet(files, "image/port_new", growingDiscsPng(kRed), kMarkerFrames, kMarkerSide);
    addSheet(files, "image/factory", growingDiscsPng(kOrange), kMarkerFrames, kMarkerSide);
    addSheet(files, "image/factory_idle", growingDiscsPng(kOpaqueBlack), kMarkerFrames, kMarkerSide);
    addSheet(files, "image/port_locked", growingDiscsPng(kGrey), kMarkerFrames, kMarkerSide);
    addSheet(files, "image/travel_air", arrowsPng(kRed), kHeadings, kVehicleSide);
    addSheet(files, "image/travel_sea", arrowsPng(kBlue), kHeadings, kVehicleSide);
    return files;
}

std::vector<TestFile> portAssets() {
    std::vector<TestFile> files{
        {"ports/harbour/bg.png", solidPng(800, 600, {200, 200, 200, 255})},
        {"ports/harbour/shop.png", solidPng(100, 80, kRed)},
        {"ports/harbour/market.png", solidPng(100, 80, kGreen)},
        {"ports/harbour/tower.png", discPng(100, kBlue)},
        {"ports/temp_building.png", solidPng(40, 40, kGrey)},
        {"ships/sail.png", arrowsPng(kOpaqueWhite, 0)},
        {"ships/buoy.png", discPng(16, kOrange)},
    };
    // The brig is the whole arrow. "ships/sail" above has the same cells and headings but only the
    // part from the centre forward, so the two line up frame by frame.
    addSheet(files, "ships/brig", arrowsPng(kGrey), kHeadings, kVehicleSide);
    addSheet(files, "ships/flag", growingDiscsPng(kOrange), kMarkerFrames, kMarkerSide);
    return files;
}

}  // namespace kestrel::test
