/*
 * Checks parts of both factories one at a time, among them clock, flight, bag, feeder, tray,
 * product line, hopper and specs. FactoryParts gives them a scene sprite and an image cache
 * without pictures; ingredient() adds sprites to the scene and named() finds them again by prefix.
 * The tests hand in time or progress themselves, and random draws come from an engine with a fixed
 * seed, so expected positions and counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "game/factory/chocolate_tray.h"
#include "game/factory/coffee_hopper.h"
#include "game/factory/coffee_spec.h"
#include "game/factory/flight.h"
#include "game/factory/ingredient_feeder.h"
#include "game/factory/product_line.h"
#include "game/scene/heading.h"
#include "game/scene/sprite_image_cache.h"
#include "ui/map_style.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

using ui::MapStyle;

gfx::BezierPath lineTo(float x, float y = 0) {
    // Evenly spaced control points make the curve a straight line run at constant pace, so the
    // part t of the path lies at x * t.
    return gfx::BezierPath({{0, y}, {x / 3, y}, {2 * x / 3, y}, {x, y}});
}

/// A scene without any pictures.
struct FactoryParts : testing::Test {
    Ingredient& ingredient(const std::string& kind, int color = kNoColor) {
        Ingredient* made = scene.addChild(std::make_unique<Ingredient>(kind, nullptr, images));
        made->setColor(color, images);
        return *made;
    }

    std::vector<const sdk::Sprite*> named(std::string_view prefix) const {
        std::vector<const sdk::Sprite*> found;
        for (const auto& child : scene.children()) {
            if (child->name.starts_with(prefix)) found.push_back(child.get());
        }
        return found;
    }

    ui::WindowManager manager;
    SpriteImageCache images{manager, nullptr};
    sdk::Sprite scene{0, "scene"};
    RandomEngine rng{1};
};

TEST(MotionClock, ScalesItsTimeAndLosesNoneToAPause) {
    MotionClock clock;
    EXPECT_FALSE(clock.advance(10));
    clock.resume();
    clock.setSpeed(2.5);
    EXPECT_TRUE(clock.advance(10));
    EXPECT_DOUBLE_EQ(clock.step(100), 0.25);

    clock.paused = true;
    clock.advance(500);
    clock.resume();
    clock.advance(30);
    EXPECT_EQ(clock.step(0), 0);
    EXPECT_EQ(clock.phase(50), 0);
    // The 500 ms of the pause are dropped: 25 and 75 add up to 100, which is 2 whole rounds of 50
    // and one and a quarter of 80. A duration of 0 gives a step of 0 instead of a division by it.
    EXPECT_DOUBLE_EQ(clock.phase(80), 0.25);
}

TEST(Aiming, CountsClockwiseFromStraightUp) {
    const std::pair<gfx::PointF, float> cases[] = {{{10, 0}, 360}, {{20, 10}, 90}, {{10, 20}, 180},
                                                   {{0, 10}, 270}, {{15, 5}, 45},  {{10, 10}, 180}};
    for (const auto& [target, degrees] : cases) EXPECT_NEAR(aimAngle(target, {10, 10}), degrees, 0.001);
    EXPECT_EQ(shotVector({13, 6}, {10, 10}, 1000), (gfx::PointF{600, -800}));
    EXPECT_EQ(shotVector({10, 10}, {10, 10}, 800), (gfx::PointF{0, -800}));
}

TEST(Aiming, ASegmentReachesNoFurtherThanItsEnds) {
    EXPECT_TRUE(segmentWithin({0, 0}, {100, 0}, {50, 5}, 5));
    EXPECT_FALSE(segmentWithin({0, 0}, {100, 0}, {50, 5.1F}, 5));
    // On the endless line this point would have distance 0; it is 6 from the end.
    EXPECT_FALSE(segmentWithin({0, 0}, {100, 0}, {106, 0}, 5));
    EXPECT_TRUE(segmentWithin({0, 0}, {0, 0}, {3, 4}, 5));
}

TEST_F(FactoryParts, AFlightArrivesAtThePaceOfItsLength) {
    // A step of 0.1 covers 100 of the length, and a length of 0 takes as long as 1000. Ten
    // additions of 0.1 fall just short of 1 in doubles, yet the tenth step must arrive.
    const std::pair<double, int> stepsByLength[] = {{0, 10}, {300, 3}, {1000, 10}, {2500, 25}};
    for (const auto& [length, expected] : stepsByLength) {
        Flight flight{&ingredient("a"), {1, 2}, {30, 40}, length};
        int steps = 1;
        while (flight.advance(0.1) != 1 && steps < 100) ++steps;
        EXPECT_EQ(steps, expected) << length;
        EXPECT_EQ(flight.sprite->position(), (gfx::PointF{31, 42}));
    }

    // Nothing stops an unbounded flight at 1, so it reports 2.5 and stands at 10 * 2.5.
    Flight endless{.sprite = &ingredient("a"), .delta = {10, 0}, .unbounded = true};
    EXPECT_EQ(endless.advance(2.5), 2.5);
    EXPECT_EQ(endless.sprite->x, 25);
}

TEST_F(FactoryParts, ABagHoldsEachEntryEquallyOften) {
    struct Case {
        int colorCount;
        bool rainbow;
        int copies;
        int each;
        std::set<int> colors;
    };
    const std::vector<std::string> recipe{"a", "b", "c", "d", "e", "f", "g", "h"};
    // A count of 0 means 5 of each. One colour leaves everything at 0; colour 0 joins the others
    // with the rainbow, but not when a count is given.
    const Case cases[] = {
        {1, true, 0, 5, {0}}, {3, false, 0, 5, {1, 2, 3}}, {2, true, 0, 5, {0, 1, 2}}, {2, true, 7, 7, {1, 2}}};
    for (const Case& c : cases) {
        std::map<std::string, int> counts;
        std::set<int> colors;
        for (const BagEntry& entry : makeBag(recipe, c.colorCount, c.rainbow, rng, c.copies)) {
            ++counts[entry.name];
            colors.insert(entry.color);
        }
        for (const std::string& name : recipe) EXPECT_EQ(counts[name], c.each);
        EXPECT_EQ(colors, c.colors);
    }
    EXPECT_TRUE(makeBag({}, 3, true, rng, 0).empty());
}

TEST_F(FactoryParts, ABagUsesUpTheDrawsThatSeededGamesCountOn) {
    // Each integer is made of two draws; there is one for each swap, and one for each colour that is drawn or swapped.
    const std::tuple<int, int, int> cases[] = {{1, 0, 10}, {3, 0, 20}, {1, 3, 6}, {3, 3, 12}};
    for (const auto& [colorCount, copies, integers] : cases) {
        // The engine is copied first and moved on by the expected number of draws; equal engines
        // then prove that neither more nor fewer were used. Two names with 5 copies are 10
        // entries: 10 swaps, and 10 more for colours.
        RandomEngine expected = rng;
        expected.discard(2 * static_cast<unsigned>(integers));
        makeBag({"a", "b"}, colorCount, false, rng, copies);
        EXPECT_EQ(rng, expected) << colorCount << " " << copies;
    }
}

TEST_F(FactoryParts, TheFeederHandsOverOnlyWhatHasArrived) {
    IngredientFeeder feeder({.recipe = {"a"}, .path = lineTo(300, 500), .spacing = 0.25}, scene, images);
    // The front is at 0.6 of 300 and the others follow 0.25 behind each other, at 0.35 and 0.1.
    // None has reached the end, so there is nothing to take.
    feeder.update(0.6, rng);
    const auto line = named("ingredient:a");
    ASSERT_EQ(line.size(), 3U);
    EXPECT_NEAR(line[0]->x, 180, 0.01);
    EXPECT_NEAR(line[2]->x, 30, 0.01);
    EXPECT_EQ(scene.countNamed("ring"), 0);
    EXPECT_EQ(feeder.takeFront(), nullptr);

    feeder.update(5, rng);
    EXPECT_EQ(named("ingredient:").size(), 4U);
    EXPECT_EQ(named("piston")[0]->position(), (gfx::PointF{300, 578}));
    EXPECT_EQ(feeder.takeFront(), line[0]);
    // The next one waits at 0.75: 0.2 is not enough, and the 0.05 after it completes the way.
    feeder.update(0.2, rng);
    EXPECT_EQ(feeder.takeFront(), nullptr);
    feeder.update(0.05, rng);
    EXPECT_EQ(feeder.takeFront(), line[1]);

    feeder.clear();
    EXPECT_EQ(named("ingredient:").size(), 2U) << "those that were handed over";
    EXPECT_EQ(named("piston").size(), 4U);
}

TEST_F(FactoryParts, TheFeederSurvivesAnySpacing) {
    using Limits = std::numeric_limits<double>;
    // Spacings that cannot be used fall back to one that fits five; a tiny one is capped at 1000
    // ingredients and one longer than the path leaves a single one. Without arms, the children are
    // ingredients only.
    const std::pair<double, std::size_t> cases[] = {
        {0, 5}, {-1, 5}, {Limits::quiet_NaN(), 5}, {Limits::infinity(), 5}, {1e-30, 1000}, {7, 1}};
    for (const auto& [spacing, count] : cases) {
        IngredientFeeder feeder({.recipe = {"a"}, .spacing = spacing, .withArms = false}, scene, images);
        feeder.update(1, rng);
        EXPECT_EQ(scene.children().size(), count) << spacing;
        feeder.clear();
    }
}

TEST_F(FactoryParts, PolesReachTheFloorUntilTheIngredientIsTaken) {
    const auto art = std::make_shared<IngredientArt>(IngredientArt{.plateImage = "plate", .poleImage = "pole"});
    IngredientFeeder feeder({.recipe = {"a"}, .path = lineTo(300, 520), .spacing = 1, .art = art}, scene, images);
    feeder.update(1, rng);
    EXPECT_EQ(scene.countNamed("pole"), 3);
    feeder.takeFront();
    EXPECT_EQ(scene.countNamed("pole"), 0);
    EXPECT_EQ(scene.countNamed("plate"), 1);
}

TEST_F(FactoryParts, ATrayMixesTheColoursOfItsIngredients) {
    struct Case {
        std::vector<int> given;
        int tray;
        std::vector<int> held;
    };
    // Colour 0 takes on that of the tray, and an earlier 0 is recoloured when a coloured one
    // arrives. Two different colours turn the tray and its contents to 4; a colour that comes
    // after this, here 3, keeps its own.
    const Case cases[] = {{{0, 0}, 0, {0, 0}}, {{2, 2, 2}, 2, {2, 2, 2}}, {{2, 0}, 2, {2, 2}},      {{0, 3}, 3, {3, 3}},
                          {{1, 2}, 4, {4, 4}}, {{1, 2, 0}, 4, {4, 4, 4}}, {{1, 2, 3}, 4, {4, 4, 3}}};
    ChocolateSpec spec;
    spec.recipe = {"a", "a", "a"};
    for (const Case& c : cases) {
        ChocolateTray tray(0, spec, images);
        std::vector<const Ingredient*> placed;
        for (const int color : c.given) {
            Ingredient& next = ingredient("a", color);
            tray.receive(next, tray.findSlot(next));
            placed.push_back(&next);
        }
        EXPECT_EQ(tray.color(), c.tray);
        EXPECT_EQ(tray.countNamed("tray_ring"), c.tray == kNoColor ? 0 : 1);
        for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i]->color(), c.held[i]);
    }
}

TEST_F(FactoryParts, ATrayHasOneSlotForEachEntry) {
    ChocolateSpec spec;
    EXPECT_FALSE(ChocolateTray(0, spec, images).isFull());

    spec.recipe = {"a", "b", "a", "c"};
    ChocolateTray tray(0, spec, images);
    Ingredient& milk = ingredient("b");
    tray.receive(milk, tray.findSlot(milk));
    EXPECT_NEAR(milk.x, 50, 0.001);
    EXPECT_NEAR(milk.y, 0, 0.001);
    EXPECT_EQ(tray.findSlot(ingredient("b")), -1);
    tray.receive(ingredient("a"), 0);
    EXPECT_EQ(tray.findSlot(ingredient("a")), 2);

    tray.clear();
    EXPECT_EQ(tray.countNamed("ingredient:"), 0);
    EXPECT_EQ(tray.findSlot(ingredient("b")), 1);
}

TEST_F(FactoryParts, ATrayNoticesItsEndAlsoAcrossTheWrap) {
    ChocolateSpec spec;
    spec.trayCount = 2;
    spec.trayEnd = 0.9;
    ChocolateTray tray(1, spec, images);
    // Tray 1 of 2 runs half a loop ahead: 0.45 puts it at 0.95, beyond the end at 0.9, and 0.6 at
    // 0.1 of the next loop. From 0.8 to 0.05 it passes both in one move.
    const std::tuple<double, bool, bool> moves[] = {
        {0.3, false, false}, {0.45, true, false}, {0.6, false, true}, {0.3, false, false}, {0.55, true, true}};
    for (const auto& [phase, trayEnd, loopEnd] : moves) {
        const ChocolateTray::Passage passed = tray.moveTo(phase);
        EXPECT_EQ(passed.trayEnd, trayEnd) << phase;
        EXPECT_EQ(passed.loopEnd, loopEnd) << phase;
    }
}

TEST_F(FactoryParts, RopesEndAtTheTopOfTheWindow) {
    ChocolateSpec spec;
    spec.trayPath = lineTo(300, 120);
    spec.pulleys = true;
    ChocolateTray tray(0, spec, images);
    tray.buildRig(scene);
    tray.moveTo(0.5);
    EXPECT_EQ(scene.countNamed("tray_rope"), 4);
    EXPECT_EQ(tray.pulley()->position(), (gfx::PointF{150, 15}));
    EXPECT_EQ(named("tray_piston")[1]->position(), (gfx::PointF{150, 54.5F}));
}

TEST_F(FactoryParts, ProductsKeepATenthOfThePathApartUnlessUnspaced) {
    for (const auto& [unspaced, expected] : {std::pair{false, std::vector{25, 27, 29}}, {true, {25, 25, 25}}}) {
        ProductLine line({.spriteName = "product", .travelMs = 250, .unspaced = unspaced}, scene, images);
        line.clock.resume();
        for (int i = 0; i < 3; ++i) line.launch(0);
        std::vector<int> arrivals;
        // The count of products delivered by an advance becomes that many entries of its step
        // number. 250 ms take 25 steps, so products launched together arrive together unless they
        // are kept apart.
        for (int step = 1; step < 50; ++step) arrivals.insert(arrivals.end(), line.advance().delivered, step);
        EXPECT_EQ(arrivals, expected);
        EXPECT_TRUE(scene.children().empty());
    }
}

TEST_F(FactoryParts, TheHopperFillsEqualMetersInTurnAndGivesWholeSets) {
    CoffeeHopper hopper({"a", "b", "a"}, scene, images);
    // The stranger has no meter and is ignored. The three a's go to the third, the first and the
    // third meter again, so the turn starts with the last.
    for (const char* kind : {"a", "stranger", "a", "a"}) hopper.receive(kind);
    EXPECT_FALSE(hopper.takeSet());
    EXPECT_EQ(hopper.describe(), "a:1,b:0,a:2");

    for (int i = 0; i < 12; ++i) hopper.receive("b");
    EXPECT_TRUE(hopper.takeSet());
    EXPECT_EQ(hopper.describe(), "a:0,b:11,a:1");
    const auto& meters = named("hopper")[0]->children();
    EXPECT_EQ(meters[0]->children().back()->y, 24);
    EXPECT_EQ(meters[1]->children().back()->y, -24);
    // An empty hopper has no meter that lacks anything, but it must not give sets without end.
    EXPECT_FALSE(CoffeeHopper({}, scene, images).takeSet());
}

TEST(FactorySpecs, HoldWildNumbersInRange) {
    // The numbers must be bounded before they become integers, since converting 1e30 or NAN to int
    // is undefined. A conveyorcount of -3 counts as 1, hence the spacing of 1.
    const MapStyle style{{"colorcount", 300}, {"traycount", 1e12}, {"conveyorcount", -3}, {"gametime", 1e30},
                         {"columns", 1e9},    {"rows", NAN},       {"recyclertime", 5}};
    const ChocolateSpec chocolate = readChocolateSpec(style);
    EXPECT_EQ(chocolate.colorCount, 255);
    EXPECT_EQ(chocolate.trayCount, 64);
    EXPECT_EQ(chocolate.spacing, 1);
    EXPECT_EQ(chocolate.gameTimeMs, std::numeric_limits<int>::max());
    EXPECT_EQ(chocolate.recyclerTimeMs, 20000) << "it is read only with a path";
    const CoffeeSpec coffee = readCoffeeSpec(style);
    EXPECT_EQ(coffee.columns, 64);
    EXPECT_EQ(coffee.rows, 1);
}

TEST(FactorySpecs, AGroupLargerThanTheBonusListScoresItsLastEntry) {
    // 100.9 loses its fraction, and a spec without a list pays 0 instead of reading an entry that
    // is not there.
    const CoffeeSpec spec = readCoffeeSpec(MapStyle{{"matchBonus", MapStyle::list({0, "x", 100.9, 200})}});
    EXPECT_EQ(spec.pointsForGroup(2), 0);
    EXPECT_EQ(spec.pointsForGroup(3), 100);
    EXPECT_EQ(spec.pointsForGroup(9), 200);
    EXPECT_EQ(CoffeeSpec{}.pointsForGroup(3), 0);
}

}  // namespace
}  // namespace kestrel::game
