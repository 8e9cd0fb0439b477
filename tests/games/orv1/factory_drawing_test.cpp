/*
 * Checks the draw calls that the factory window produces: where the wheel and the gun are placed,
 * how far they are turned and which frame of the gun's sheet is used. Images of known size are
 * registered before the game starts, so the expected rectangles follow from the gun's centre at
 * (300, 300). A test starts a round by script, lets time pass, moves or clicks the mouse and then
 * searches the list of recorded draws.
 */
#include <cmath>

#include "games/orv1/factory/factory_game.h"
#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::FactoryGame;

class Orv1FactoryDrawing : public Orv1WindowTest {
protected:
    Orv1FactoryDrawing() {
        for (const char* image :
             {"image/fac_wheel", "image/fac_wheel_mask", "image/fac_flywheel", "image/fac_gear", "image/fac_smallwheel",
              "image/fac_plate", "image/fac_machineover", "image/fac_upperarm", "image/fac_lowerarm",
              "image/fac_cratefront", "image/fac_cratelid", "image/fac_bellows", "image/missed_ingredient",
              "image/tray2", "image/traycomplete2", "item/milkbar", "item/milk", "item/nuts"}) {
            addImage(image, 20, 10);
        }
        // Three frames of 30 by 60 with their anchor at (15, 10), so the gun's rectangle starts at
        // (285, 290).
        addSheet("image/gun_shoot", 3, 30, 60, 15, 10);
        startGame();
    }

    const DrawCall* firstOf(const std::vector<DrawCall>& calls, std::string_view image) const {
        for (const DrawCall& call : calls) {
            // This matches part of a path. "fac_wheel" is also contained in "fac_wheel_mask", so
            // which call comes back depends on the draw order.
            if (call.texturePath.find(image) != std::string::npos) return &call;
        }
        return nullptr;
    }
    // The result points into the list, which must outlive it.
    const DrawCall* firstOf(std::vector<DrawCall>&& calls, std::string_view image) const = delete;
};

TEST_F(Orv1FactoryDrawing, TurnsTheWheelAndTheGunByTheSimulation) {
    open("FactoryGame{name='factory', recipe={milk=1, nuts=1}, type={trayCount=4}}");
    auto& factory = window<FactoryGame>("factory");
    run("StartGame()");
    advance(3000);
    // The point lies straight below the gun's centre, which is the direction drawn with no
    // rotation.
    factory.onMouseMove(300, 600);
    const auto calls = drawn();
    const DrawCall* wheel = firstOf(calls, "fac_wheel");
    ASSERT_TRUE(wheel);
    // The simulation keeps the angle in radians and the draw call takes degrees, hence the factor
    // 180 / pi.
    EXPECT_NEAR(wheel->rotation, factory.sim()->wheelAngle() * 57.29577951308232, 1e-3);
    EXPECT_EQ(wheel->destination, (gfx::RectF{290, 295, 20, 10})) << "centred on the gun";

    const DrawCall* gun = firstOf(calls, "gun_shoot");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->rotation, 0) << "aimed straight down";
    EXPECT_EQ(gun->destination, (gfx::RectF{285, 290, 30, 60})) << "anchored at the gun";
    EXPECT_EQ(gun->source.x, 0) << "the first frame before any shot";

    int trays = 0;
    // The 2 is the number of ingredients in a tray, here one milk and one nuts. The path of the
    // completed tray does not contain this text, so only unfinished trays are counted.
    for (const DrawCall& call : calls) trays += call.texturePath.find("image/tray2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(trays, 4);
    EXPECT_TRUE(firstOf(calls, "fac_cratelid")) << "no product on the out-belt yet";
}

TEST_F(Orv1FactoryDrawing, PlaysTheGunsFramesAfterAShot) {
    open("FactoryGame{name='factory', recipe={milk=1, nuts=1}}");
    auto& factory = window<FactoryGame>("factory");
    run("StartGame()");
    advance(2400);
    while (factory.sim()->loaded() < 0) frame();
    // A click fires only with a loaded gun, which is why the loop above waits for an ingredient.
    ASSERT_TRUE(factory.onMouseDown(300, 0));
    advance(150);
    const std::vector<DrawCall> calls = drawn();
    const DrawCall* gun = firstOf(calls, "gun_shoot");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->source.x, 30) << "the second frame, 100 to 200 ms after the shot";
    EXPECT_NEAR(gun->rotation, 180, 1e-3) << "aimed straight up";
}

}  // namespace
}  // namespace kestrel::test
