/*
 * Windows that own a scene of sprites are tested here: one filled from an `objects` table, and a
 * counter that rolls its digits towards a number kept in the world's values. window() makes a
 * window on the fixture's manager and context and runs postChildrenInit() with a Lua table, which
 * fills the scene. Counter tests then keep an order: write the value, call onTimer() to pick it
 * up, and move the scene's clock before each tick to animate it.
 */
#include "games/zephyr/scene/object_window.h"

#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "scene_fixture.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;

class ObjectWindows : public testing::Test, public SceneFixture {
protected:
    ObjectWindows() { context.world = std::make_unique<ZephyrWorld>(context); }

    template <class Window>
    std::unique_ptr<Window> window(const std::string& table, int width = 0) {
        auto made = std::make_unique<Window>(manager, context);
        // The width must be set before postChildrenInit(), because the counter places its digits
        // from the right edge. Tests that do not look at positions leave it at 0.
        made->rect.w = width;
        withChain(table, [&](const StyleChain& chain) { made->postChildrenInit(*chain.primary); });
        return made;
    }

    ManagedValueStore& values() { return findZephyrWorld(context)->values; }

    /// Ticks the scene until the digits stop, noting each text of the place after every step.
    std::vector<std::string> roll(VRegister& counter, std::size_t place) {
        std::vector<std::string> texts;
        SpriteScene& scene = counter.scene();
        for (int step = 0; step < 40; ++step) {
            // tick() takes no time argument, so the clock has to be moved first for the digits to
            // advance. The 40 steps cover 1600 clock units.
            scene.clock += 40;
            scene.tick();
            const std::string& now = counter.digits[place]->textSprite->text;
            if (texts.empty() || texts.back() != now) texts.push_back(now);
        }
        return texts;
    }

    /// Digits from the highest place, '-' for a hidden one; assumes every place has rolled to its target.
    static std::string shown(VRegister& counter) {
        std::string text;
        // The first digit is the units place, so the walk runs backwards to read like a written
        // number. It uses the targets, not the texts drawn at the moment.
        for (auto place = counter.digits.rbegin(); place != counter.digits.rend(); ++place) {
            text += (*place)->visible ? static_cast<char>('0' + (*place)->target) : '-';
        }
        return text;
    }
};

// List entries that are not tables are skipped, both among the objects and among the effects. Of
// the three effects only the move is made: its type is matched without regard to case, and it
// lasts 300 when the table gives no duration.
TEST_F(ObjectWindows, FillTheirSceneFromTheObjectsTable) {
    const auto made = window<VObjectWindow>(
        "{objects = {{name = 'back', layer = 1, assets = {a = {{file = 'red.png', anim = false}}}},"
        " {x = 3, assets = {b = {{file = 'blue.png', anim = false}}},"
        "  effects = {{type = 'Move', x = 50, y = 60}, {type = 'fade'}, 'skip'}}, 'not a table'}}");
    ASSERT_EQ(made->scene().roots.size(), 2U);
    EXPECT_EQ(made->scene().roots[0]->name, "back");
    const VSprite& moving = *made->scene().roots[1];
    // rfind() with position 0 tests for a prefix. The number after it depends on how many objects
    // were made before, so it is not checked.
    EXPECT_EQ(moving.name.rfind("object_", 0), 0U);
    const auto effects = moving.effectList();
    ASSERT_EQ(effects.size(), 1U);
    const auto* move = dynamic_cast<SpriteMove*>(effects.front().get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->target.x, 50);
    EXPECT_EQ(move->target.y, 60);
    EXPECT_EQ(move->duration, 300);
    EXPECT_EQ(made->describe(), " sprites=2");
}

// Effects are read from the object's own table and not from its style; otherwise there would be
// two moves.
TEST_F(ObjectWindows, AddAnObjectOfTheirTableWithItsOwnMovesOnly) {
    const auto made = window<VObjectWindow>("{}");
    withChain("{name = 'late', x = 4, effects = {{type = 'MOVE', x = 9}}, style = {effects = {{type = 'move'}}}}",
              [&](const StyleChain& chain) { made->addObject(*chain.primary); });
    ASSERT_EQ(made->scene().roots.size(), 1U);
    const VSprite& late = *made->scene().roots[0];
    EXPECT_EQ(late.name, "late");
    EXPECT_EQ(late.x, 4);
    ASSERT_EQ(late.effectList().size(), 1U);
    EXPECT_EQ(dynamic_cast<SpriteMove&>(*late.effectList().front()).target.x, 9);
}

// Leading places are hidden, but the units stay, so 0 shows as "---0". A negative amount shows as
// 0, and an amount too large for the places shows its low digits: 10000 in four places is "0000".
TEST_F(ObjectWindows, ShowTheirMoneyRightAlignedWithoutLeadingZeros) {
    struct Case {
        int money;
        const char* digits;
    };
    const Case cases[] = {{305, "-305"}, {0, "---0"}, {-7, "---0"}, {10000, "0000"}, {9999, "9999"}};
    for (const Case& c : cases) {
        values().set("current_level_total", c.money, false);
        auto counter = window<VRegister>("{numDigits = 4, digit = {w = 10, style = {h = 12}}}", 100);
        counter->onTimer();
        EXPECT_EQ(shown(*counter), c.digits) << c.money;
        // The counter keeps the true amount even where the digits cannot show it, as with -7 and
        // 10000.
        EXPECT_EQ(counter->value, c.money);
    }
    auto counter = window<VRegister>("{numDigits = 3, digit = {w = 10}}", 100);
    std::vector<std::string> names;
    std::vector<float> places;
    for (const auto& digit : counter->digits) {
        names.push_back(digit->name);
        places.push_back(digit->x);
    }
    // A digit is named after the worth of its place. At width 100 and digit width 10 the units
    // start at 90, and each higher place lies 10 further left.
    EXPECT_THAT(names, ElementsAre("digit_1", "digit_10", "digit_100"));
    EXPECT_THAT(places, ElementsAre(90, 80, 70));
    // Before the first onTimer() the value is -1, which differs from a total of 0.
    EXPECT_EQ(counter->describe(), " sprites=3 context=\"\" digits=3 value=-1");
}

TEST_F(ObjectWindows, RollTheirDigitsOneStepAtATime) {
    values().set("current_level_total", 19, false);
    auto counter = window<VRegister>("{numDigits = 2, digit = {w = 10}}", 100);
    counter->onTimer();
    // The counter settles on 19 first, so that the next roll starts from known digits.
    roll(*counter, 0);
    values().set("current_level_total", 21, false);
    counter->onTimer();
    auto tens = counter->digits[1];
    std::vector<std::string> tensTexts;
    std::vector<std::string> units;
    SpriteScene& scene = counter->scene();
    // Both places are sampled in the same ticks. roll() follows one place, and a second call would
    // find the other already at rest. From 19 to 21 the units run down from 9 to 1 instead of
    // passing through 0.
    for (int step = 0; step < 20; ++step) {
        scene.clock += 40;
        scene.tick();
        if (units.empty() || units.back() != counter->digits[0]->textSprite->text) {
            units.push_back(counter->digits[0]->textSprite->text);
        }
        if (tensTexts.empty() || tensTexts.back() != tens->textSprite->text)
            tensTexts.push_back(tens->textSprite->text);
    }
    EXPECT_THAT(units, ElementsAre("9", "8", "7", "6", "5", "4", "3", "2", "1"));
    EXPECT_EQ(tensTexts.back(), "2");
}

// With a total of 5 and a worth of 100, prelevel adds the two to 105, endlevel shows the worth
// alone, and another name gives the total. In game mode 2 endlevel gives the total as well.
TEST_F(ObjectWindows, ReadTheValueThatTheirContextNames) {
    values().set("current_level_total", 5, false);
    values().set("current_worth", 100, false);
    const std::pair<const char*, int> cases[] = {{"prelevel", 105}, {"endlevel", 100}, {"other", 5}};
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(window<VRegister>(std::string("{context = '") + name + "'}")->currentValue(), expected) << name;
    }
    findZephyrWorld(context)->gameMode = 2;
    EXPECT_EQ(window<VRegister>("{context = 'endlevel'}")->currentValue(), 5);
    // This comes last because values() needs the world; the counter itself answers 0 without one.
    context.world.reset();
    EXPECT_EQ(window<VRegister>("{context = 'endlevel'}")->currentValue(), 0);
}

// Ten places are enough for 2147483647, the largest 32-bit int. The tenth is worth 1000000000 and
// still fits such an int, which an eleventh would not.
TEST_F(ObjectWindows, KeepHugeCountersWithinTenPlaces) {
    values().set("current_level_total", 2147483647, false);
    auto counter = window<VRegister>("{numDigits = 1e9, digit = {w = 1}}", 100);
    counter->onTimer();
    ASSERT_EQ(counter->digits.size(), 10U);
    EXPECT_EQ(counter->digits.back()->name, "digit_1000000000");
    EXPECT_EQ(shown(*counter), "2147483647");
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
