/*
 * Times two crowded scenes, a port full of moving ships and a map with a long dotted trail,
 * against SDL drawing them. Each scene is opened from a script and advanced until its sprites are
 * out. Their number is checked before compareWithSdl records the draw calls, so that a scene that
 * failed to fill up cannot pass as a quick one.
 */
#include <stdexcept>
#include <string>

#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "support/game/scene_assets.h"
#include "support/game/scene_fixture.h"
#include "support/platform/headless_canvas.h"
#include "ui/window_search.h"

namespace kestrel::bench {
namespace {

/// Every frame is long enough to hold a step of the scene, which in play only every second or third one does.
constexpr double kFrameMs = 50;

void requireSprites(const test::SceneFixture& scene, const char* prefix, int count) {
    if (ui::countShownSprites(scene.manager, prefix) < count)
        throw std::runtime_error(std::string("too few sprites: ") + prefix);
}

void measurePort() {
    test::HeadlessCanvas canvas;
    test::SceneFixture scene(&canvas.renderer());
    scene.write(test::portAssets());
    scene.start();
    // Each ship starts at its own height: number 100 goes from (20, 300) by way of (300, 0) and
    // (500, 600) to (780, 300).
    scene.run(R"(ships = {}
        for i = 1, 200 do
            ships[i] = {image = "ships/brig", time = 20000, path = {{20, 3 * i}, {300, 0}, {500, 600}, {780, 3 * i}}}
        end)");
    scene.openScene("PortWindow", "background='ports/harbour/bg', port={sprites=ships}");
    scene.advance(3000);
    requireSprites(scene, "path:", 200);
    compareWithSdl("port, 200 moving sprites: engine / SDL", scene, canvas, [&] { scene.frame(kFrameMs); });
}

void measureMap() {
    test::HeadlessCanvas canvas;
    test::SceneFixture scene(&canvas.renderer());
    scene.write(test::mapAssets());
    scene.start();
    // The route zigzags between x = 780 and x = 20, going down 35 a leg: (20, 20), then (780, 55),
    // (20, 90) and so on to y = 580. Each turn is entered three times, which makes 49 points.
    scene.run(R"(_AllPorts, Player, route = {}, {portName = "port1", portsAvailable = {}}, {{20, 20}}
        for i = 1, 20 do
            _AllPorts[i] = {name = "port" .. i, mapx = 35 * i, mapy = 28 * i}
            Player.portsAvailable["port" .. i] = "new"
        end
        local x = 20
        for leg = 1, 16 do
            x = 800 - x
            for _ = 1, 3 do table.insert(route, {x, 20 + 35 * leg}) end
        end)");
    scene.openScene("MapWindow", "background='image/world'");
    scene.run("InitiateTravel{path=route}");
    scene.advance(100);
    requireSprites(scene, "dot", 1000);
    compareWithSdl("map, 1,000 trail dots: engine / SDL", scene, canvas, [&] { scene.frame(kFrameMs); });
}

const Registration port(measurePort);
const Registration map(measureMap);

}  // namespace
}  // namespace kestrel::bench
