/*
 * Plays sprite animation scripts, written inline as Lua, against a clock set by hand, and checks
 * the frames, sounds and end notices that come out. The animated() helper puts a sprite in the
 * scene and gives it a sheet with the script; playAnim starts it and each tickAt moves time on. A
 * tick comes before playAnim because the waits count from the scene's last clock. Frame numbers
 * start at 1 in the scripts and at 0 in the sprite's frame field.
 */
#include "games/zephyr/zephyr_world.h"
#include "sprite_fixture.h"
#include "support/audio/test_sounds.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct NotingSprite : VSprite {
    using VSprite::VSprite;
    void onAnimDone(const std::string& animation) override { done.push_back(animation); }

    std::vector<std::string> done;
};

class SpriteAnimation : public testing::Test, public SpriteFixture {
protected:
    // Base classes are built before members, so context is ready when scene takes it.
    SpriteAnimation() : scene(context) {
        assets.write("strip.png", kestrel::test::solidPng(128, 32, kestrel::test::kRed));
        for (const char* name : {"ding.ogg", "60.ogg", "4294967291.ogg", "start.ogg"}) {
            assets.write(name, *kestrel::test::loadTestSound("a.ogg"));
        }
        addAudio();
        context.world = std::make_unique<ZephyrWorld>(context);
    }

    /// The effects that the world's sound player started, with their loop flags.
    std::vector<std::pair<std::string, bool>> played() const {
        std::vector<std::pair<std::string, bool>> started;
        for (const auto& sound : findZephyrWorld(context)->sound.playing())
            started.emplace_back(sound->file, sound->loop);
        return started;
    }

    std::shared_ptr<gfx::SpriteSheet> stripSheet(const std::string& path, const std::string& script) {
        return sheet(path, {.image = "strip.png", .frames = kestrel::test::frameRow(4, 32, 32), .script = script});
    }

    std::shared_ptr<NotingSprite> animated(const std::string& script) {
        auto made = std::make_shared<NotingSprite>(context, "animated");
        scene.addSprite(made);
        made->setSheet(stripSheet("anims/strip.xml", script));
        return made;
    }

    void tickAt(double now) {
        scene.clock = now;
        scene.tick();
    }

    SpriteScene scene;
};

TEST_F(SpriteAnimation, PlaysItsFramesCallsPlaysoundAndEndsOnce) {
    // Index 1 shows from 1000 to 1100 and index 2 until 1200; then playsound runs and the script
    // ends. The 1 after the file name arrives as the loop flag.
    const auto sprite = animated("function DoAnim() delay(100) frames({2, 3}) playsound('ding.ogg', 1) end");
    tickAt(1000);
    // The empty name picks DoAnim. Without a start delay the script runs up to its first wait
    // inside this call, so the frame is set before another tick.
    sprite->playAnim("", false, false, 0);
    EXPECT_EQ(sprite->frame, 1);
    EXPECT_EQ(sprite->animScript->wakeTime(), 1100);
    tickAt(1099);
    EXPECT_EQ(sprite->frame, 1);
    tickAt(1100);
    EXPECT_EQ(sprite->frame, 2);
    EXPECT_TRUE(played().empty());
    tickAt(1200);
    EXPECT_THAT(played(), ElementsAre(Pair("ding.ogg", true)));
    EXPECT_TRUE(sprite->animScript->hasEnded());
    tickAt(1300);
    tickAt(1400);
    EXPECT_THAT(sprite->done, ElementsAre("DoAnim"));
    EXPECT_TRUE(sprite->animName.empty());
}

TEST_F(SpriteAnimation, RestartsALoopingAnimationWithoutEndingIt) {
    const auto sprite = animated("function DoAnim() delay(100) frames({2, 3}) end");
    tickAt(1000);
    sprite->playAnim("DoAnim", true, false, 0);
    // The restart takes a tick of its own: the second run begins at 1201, so its next frame is due
    // at 1301.
    tickAt(1100);
    tickAt(1200);  // ends here
    tickAt(1201);  // and starts again
    EXPECT_EQ(sprite->frame, 1);
    EXPECT_TRUE(sprite->done.empty());
    // The same name while it runs changes only the loop flag.
    tickAt(1301);
    EXPECT_EQ(sprite->frame, 2);
    sprite->playAnim("", false, false, 0);
    EXPECT_EQ(sprite->frame, 2);
    EXPECT_FALSE(sprite->loop);
}

TEST_F(SpriteAnimation, ReportsItsDelayAndPassesNewOnesToTheScript) {
    const auto sprite = animated("function DoAnim() playsound(getdelay() .. '.ogg') frames({1, 2, 3}) end");
    // The script sees whole milliseconds: 60.7 gives 60.ogg, and 99.9 becomes 99, so the frame
    // begun at 1016 lasts until 1115.
    sprite->delay = 60.7;
    tickAt(1000);
    sprite->playAnim("", false, false, 0);
    sprite->setDelay(99.9, false);  // the current frame keeps its 16 ms; the next ones wait 99
    tickAt(1016);
    EXPECT_EQ(sprite->frame, 1);
    tickAt(1114);
    EXPECT_EQ(sprite->frame, 1);
    tickAt(1115);
    EXPECT_EQ(sprite->frame, 2);

    // A negative delay wraps to an unsigned 32-bit number: 4294967296 - 5 = 4294967291. Without
    // the stop, playAnim would leave the running script alone and no second sound would start.
    sprite->setDelay(-5, false);
    sprite->stopAnim(false);
    sprite->playAnim("", false, false, 0);
    EXPECT_THAT(played(), ElementsAre(Pair("60.ogg", false), Pair("4294967291.ogg", false)));
}

TEST_F(SpriteAnimation, WaitsForADelayMadeOfShortFrames) {
    const auto sprite = animated("function DoAnim() playsound('start.ogg') pause() end");
    tickAt(1000);
    // The start delay adds up tick by tick: 100 ms at 1100, nothing at 4200, 200 at 4300, 249 at
    // 4349, and the script starts at 250.
    sprite->playAnim("", false, false, 250);
    tickAt(1100);
    tickAt(4200);  // a gap of 3 s counts as nothing
    tickAt(4300);
    EXPECT_TRUE(played().empty());
    tickAt(4349);
    EXPECT_TRUE(played().empty());
    tickAt(4350);
    EXPECT_EQ(played().size(), 1U);
}

TEST_F(SpriteAnimation, RetiresTheScriptWhoseNativeChangesTheSheet) {
    const auto other = stripSheet("anims/other.xml", "function DoAnim() end");
    auto sprite = std::make_shared<VSprite>(context, "swapping");
    scene.addSprite(sprite);
    sprite->scriptSetup = [&](sdk::SpriteScript& script) {
        // A raw pointer, since a shared one kept in the sprite's own script could make the sprite
        // own itself.
        script.addCallback("swap", [&, target = sprite.get()](lua_State*) {
            target->setSheet(other);
            return 0;
        });
    };
    sprite->setSheet(stripSheet("anims/strip.xml", "function DoAnim() swap() frames({3}) end"));
    tickAt(1000);
    // The script calls swap() inside this call and so replaces the sheet while it is still
    // executing. It is set aside in retiredScripts, not destroyed under its running native, and
    // the next tick releases it. Its frames({3}) must not touch the new sheet, nor the loop flag
    // restart it.
    sprite->playAnim("", true, false, 0);
    EXPECT_EQ(sprite->sheet(), other.get());
    EXPECT_EQ(sprite->frame, 0);
    EXPECT_FALSE(sprite->isAnimating());
    EXPECT_EQ(sprite->retiredScripts.size(), 1U);
    EXPECT_TRUE(sprite->animName.empty());
    tickAt(1016);
    EXPECT_TRUE(sprite->retiredScripts.empty());
    EXPECT_FALSE(sprite->isAnimating());
}

TEST_F(SpriteAnimation, PausesOnlyARunningScript) {
    // A local named sprite would hide the fixture's sprite() used below.
    const auto animation = animated("function DoAnim() frames({2, 3}) end");
    animation->pause(true, 0, 1000);
    EXPECT_FALSE(animation->isPlaying(0));
    tickAt(1000);
    animation->playAnim("", false, false, 0);
    animation->pause(true, 0, 1000);
    tickAt(1100);
    EXPECT_EQ(animation->frame, 1);
    EXPECT_TRUE(animation->isPlaying(0));
    // The second frame was due at 1016. Paused time is not added to the wait, so the first tick
    // after resuming shows it.
    animation->pause(false, 0, 1100);
    tickAt(1101);
    EXPECT_EQ(animation->frame, 2);

    const auto parent = sprite("parent");
    parent->addChild(animation);
    // With 0 the parent answers for itself alone; 1 takes in its child.
    EXPECT_FALSE(parent->isPlaying(0));
    EXPECT_TRUE(parent->isPlaying(1));
}

TEST_F(SpriteAnimation, KeepsAChildOnItsParentsNamedPoint) {
    auto strip = std::make_shared<gfx::SpriteSheet>();
    strip->image = textures.loadTexture("strip.png");
    strip->frames = kestrel::test::frameRow(2, 32, 32);
    // The frames list "hand" at different indices, so the point must be found by name in the
    // current frame.
    strip->frames[0].points = {{"foot", 1, 1}, {"hand", 10, 5}};
    strip->frames[1].points = {{"hand", 20, 7}};
    const auto grandparent = sprite("grandparent");
    const auto parent = sprite("parent");
    const auto child = sprite("child", "blue.png");
    parent->setSheet(strip);
    child->anchor = "hand";
    grandparent->addChild(parent);
    parent->addChild(child);
    scene.addSprite(grandparent);

    tickAt(1000);
    EXPECT_EQ(child->x, 10);
    EXPECT_EQ(child->y, 5);
    parent->setCurrentFrame(1);
    grandparent->hflip = true;
    parent->hflip = true;  // still one negation
    tickAt(1016);
    EXPECT_EQ(child->x, -20);
    EXPECT_EQ(child->y, 7);
    // A name that the frame lacks leaves the child where it was.
    child->anchor = "elbow";
    tickAt(1032);
    EXPECT_EQ(child->x, -20);
}

TEST_F(SpriteAnimation, LogsAPlaysoundWithoutAName) {
    const auto sprite = animated("function DoAnim() playsound({}) end");
    tickAt(1000);
    sprite->playAnim("", false, false, 0);
    EXPECT_EQ(timesLogged("[native-error] playsound: the first argument is not a string"), 1);
    EXPECT_TRUE(played().empty());
}

TEST(SpriteTimeStep, CountsLongGapsAndStepsBackAsNothing) {
    // A last time of 0 means no earlier step, so 500 gives 0. Otherwise the limit is 3000 ms: 3099
    // - 100 = 2999 counts in full, 3100 - 100 = 3000 counts as nothing.
    const struct {
        double last;
        double now;
        double step;
    } cases[] = {{0, 500, 0}, {100, 116, 16}, {100, 100, 0}, {100, 90, 0}, {100, 3099, 2999}, {100, 3100, 0}};
    for (const auto& c : cases) EXPECT_EQ(spriteTimeStep(c.last, c.now), c.step) << c.last << " " << c.now;
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
