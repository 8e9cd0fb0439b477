/*
 * Checks how effects change sprites over time and how sprites pass mouse events to their
 * listeners. An effect works in two stages: update(now) advances its own state, and drawing the
 * sprite applies that state and can mark the effect finished. Some tests call update directly
 * through updateAt to look between the two stages; others let the scene's tick do it. Drawn
 * results are read from the recording renderer, where takeGeometry also empties the record, so
 * each call returns just what was drawn since the last one.
 */
#include "sprite_fixture.h"
#include "ui/map_style.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;

class SpriteEffects : public testing::Test, public SpriteFixture {
protected:
    SpriteEffects() : scene(context) {}

    /// One scene tick at that time.
    void tickAt(double now) {
        scene.clock = now;
        scene.tick();
    }

    // Updates the effect without a scene or a draw. The times given for one effect count up from
    // 0, so they read as elapsed milliseconds.
    void updateAt(SpriteEffect& effect, std::initializer_list<double> times) {
        for (const double now : times) effect.update(now);
    }

    SpriteScene scene;
};

TEST_F(SpriteEffects, CountTheirUsesAndFollowPropagation) {
    const auto root = sprite("root", "red.png");
    const auto child = sprite("child", "blue.png");
    const auto grandchild = sprite("grandchild", "blue.png");
    root->addChild(child);
    child->addChild(grandchild);

    const auto tint = std::make_shared<TintEffect>(gfx::Color{0, 0, 1, 1}, 1, 0, 0);
    // Adding the same effect twice raises a use count on the sprite instead of attaching it again:
    // attachCount stays at 3 for three sprites, and it takes two removals to detach it. Children
    // added later receive the effect and lose it when they leave.
    root->addEffect(tint);
    root->addEffect(tint);
    EXPECT_EQ(tint->attachCount, 3);  // once per sprite
    const auto late = sprite("late", "blue.png");
    child->addChild(late);
    EXPECT_TRUE(late->hasEffect(*tint));
    child->removeChild(late.get());
    EXPECT_FALSE(late->hasEffect(*tint));

    root->removeEffect(*tint);
    EXPECT_EQ(tint->attachCount, 3);
    root->removeEffect(*tint);
    EXPECT_EQ(tint->attachCount, 0);
    EXPECT_FALSE(grandchild->hasEffect(*tint));

    // A move stays on its own sprite. Children are placed relative to their parent, so a move
    // passed down to them would shift them twice.
    const auto move = std::make_shared<SpriteMove>(gfx::PointF{1, 1}, 100, 0, 0);
    root->addEffect(move);
    EXPECT_FALSE(child->hasEffect(*move));
}

TEST_F(SpriteEffects, FadeInAfterTheirDelayAndFinishOnTheNextDraw) {
    const auto faded = sprite("faded", "red.png");
    const auto fade = std::make_shared<AlphaEffect>(true, 1, 500, -1, 200);
    faded->addEffect(fade);
    // Adding a fade-in hides the sprite at once, before the first update, so that it cannot flash
    // at full alpha during the delay.
    EXPECT_EQ(faded->alpha, 0);
    std::vector<float> seen;
    // The delay takes 200 ms and the fade 500, so alpha grows by 100 / 500 = 0.2 a step from 300
    // and is full at 700. The draw at 800 leaves room for the effect to finish after the full
    // value has been shown.
    for (double now = 0; now <= 800; now += 100) {
        fade->update(now);
        faded->draw(recorder, {});
        seen.push_back(faded->alpha);
    }
    EXPECT_THAT(
        seen, testing::Pointwise(testing::FloatNear(1e-5F), std::vector<float>{0, 0, 0, 0.2F, 0.4F, 0.6F, 0.8F, 1, 1}));
    EXPECT_TRUE(fade->finished);
}

TEST_F(SpriteEffects, GlowUpAndDownThenFadeOnceTheirCyclesAreUsed) {
    // Peak 1, 400 ms for each rise or fall, two of them in all. At 500 the second one is 100 ms
    // old: 1 - 100 / 400 = 0.75. By 850 both are used up, so the glow turns inactive and keeps its
    // last value, 0.75. From there it falls at the same rate: 0.5 at 950 and 0 at 1150.
    GlowEffect glow(1, 400, 2, 0);
    const struct {
        double now;
        float glow;
        bool active;
    } steps[] = {{0, 0, true}, {100, 0.25F, true}, {500, 0.75F, true}, {850, 0.75F, false}, {950, 0.5F, false}};
    for (const auto& step : steps) {
        glow.update(step.now);
        EXPECT_NEAR(glow.glow, step.glow, 1e-5) << step.now;
        EXPECT_EQ(glow.active, step.active) << step.now;
    }
    glow.update(1150);
    EXPECT_EQ(glow.glow, 0);
    EXPECT_TRUE(glow.finished);

    // A cycle count of 0 sets no limit, so the glow is still active after 12100 ms.
    GlowEffect endless(1, 400, 0, 0);
    updateAt(endless, {0, 10000, 12100});
    EXPECT_TRUE(endless.active);
    EXPECT_NEAR(endless.glow, 0.25F, 1e-4);  // 30.25 cycles: odd, so falling
}

TEST_F(SpriteEffects, DrawAGlowAsAnAdditiveCopy) {
    const auto lit = sprite("lit", "red.png");
    const auto glow = std::make_shared<GlowEffect>(1, 400, 0, 0);
    lit->addEffect(glow);
    // 100 of 400 ms gives a glow of 0.25, which becomes the alpha of the second, additive draw.
    updateAt(*glow, {0, 100});
    lit->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].blend, gfx::BlendMode::Additive);
    EXPECT_FLOAT_EQ(calls[1].vertices[0].color.a, 0.25F);
}

TEST_F(SpriteEffects, GlowWhileHoveredThroughTheirListener) {
    const auto button = sprite("button", "red.png");
    scene.addSprite(button);
    // The effect hears the mouse through a listener that it adds to the button. Until a tick has
    // let that listener join, an enter event would not reach it.
    const auto glow = std::make_shared<HoverGlow>(1, false, true, false);
    button->addEffect(glow);
    tickAt(0);  // the listener joins at the tick
    button->sendMouseEvent(MouseEvent::kEnter, {});
    tickAt(50);
    EXPECT_FLOAT_EQ(glow->glow, 0.5F);
    tickAt(100);
    EXPECT_FLOAT_EQ(glow->glow, 1);
    button->draw(recorder, {});
    const auto calls = takeGeometry();
    // The picture itself and four glow copies. The first and last copies lie half a pixel to its
    // left and right.
    ASSERT_EQ(calls.size(), 5U);
    EXPECT_FLOAT_EQ(calls[1].vertices[0].position.x - calls[0].vertices[0].position.x, -0.5F);
    EXPECT_FLOAT_EQ(calls[4].vertices[0].position.x - calls[0].vertices[0].position.x, 0.5F);
    EXPECT_EQ(calls[4].vertices[0].position.y, calls[0].vertices[0].position.y);

    button->sendMouseEvent(MouseEvent::kLeave, {});
    tickAt(200);
    EXPECT_EQ(glow->glow, 0);
    // Removing the effect marks its listener as removed, so the button does not go on reporting to
    // an effect it no longer has.
    button->removeEffect(*glow);
    EXPECT_TRUE(glow->listener->removed);
}

TEST_F(SpriteEffects, MoveAlongTheirEasingOnlyWhileDrawn) {
    // Halfway in time, an accel of 0 is linear and gives 50, while 2 gives the square, 0.5 * 0.5 *
    // 100 = 25. An accel of 1 lands midway between them at 37.5.
    const struct {
        float accel;
        float halfway;
    } cases[] = {{0, 50}, {1, 37.5F}, {2, 25}};
    for (const auto& c : cases) {
        const auto moving = sprite("moving", "red.png");
        const auto move = std::make_shared<SpriteMove>(gfx::PointF{100, 10}, 200, c.accel, 0);
        moving->addEffect(move);
        updateAt(*move, {0, 100});
        EXPECT_EQ(moving->x, 0);
        moving->draw(recorder, {});
        EXPECT_FLOAT_EQ(moving->x, c.halfway) << c.accel;
        // The time is up, but the sprite has not yet been put on its target. The move turns
        // inactive here and finishes in the draw that places it; finishing earlier could leave the
        // sprite short of the target.
        updateAt(*move, {200});
        EXPECT_FALSE(move->active);
        EXPECT_FALSE(move->finished);
        moving->draw(recorder, {});
        EXPECT_EQ(moving->x, 100);
        EXPECT_EQ(moving->y, 10);
        EXPECT_TRUE(move->finished);
    }
}

TEST_F(SpriteEffects, TintOnlyTheImageAndForceItsAlpha) {
    const auto tinted = sprite("tinted", "red.png");
    // The sprite's own alpha of 0.5 must not show in the result. Half of white and half of blue
    // give red and green 0.5 and blue 1, but alpha comes from the effect as 1 and is not mixed to
    // 0.75. The sprite's tint field has its old value after the draw.
    tinted->tint = {1, 1, 1, 0.5F};
    const auto tint = std::make_shared<TintEffect>(gfx::Color{0, 0, 1, 1}, 0.5F, 300, 0);
    tinted->addEffect(tint);
    updateAt(*tint, {0, 150, 300, 400});
    EXPECT_FLOAT_EQ(tint->factor, 0.5F);
    tinted->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].vertices[0].color, (gfx::Color{0.5F, 0.5F, 1, 1}));
    EXPECT_EQ(tinted->tint, (gfx::Color{1, 1, 1, 0.5F}));

    tint->stop();
    // Stopping fades the tint out over the same 300 ms, counted from the last update at 400.
    updateAt(*tint, {700});
    EXPECT_TRUE(tint->finished);
}

TEST_F(SpriteEffects, WipeBehindAClipThatEachSpritePops) {
    const auto parent = sprite("parent", "red.png", 50, 50);  // 40..60 x 45..55
    const auto child = sprite("child", "blue.png");
    parent->addChild(child);
    const auto wipe = std::make_shared<WipeEffect>(WipeDirection::kUp, false, 200);
    parent->addEffect(wipe);
    child->addEffect(wipe);
    // Halfway through wiping out upwards, the upper half of the parent is left: 5 of its 10
    // pixels, from y = 45.
    updateAt(*wipe, {0, 100});
    parent->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].clip, (gfx::RectI{40, 45, 20, 5}));
    EXPECT_EQ(recorder.clips.top(), nullptr);
    // The draw that completes the wipe hides the sprite, yet it must still pop the clip it pushed.
    // A clip left on the stack would cut off whatever is drawn next.
    updateAt(*wipe, {200});
    parent->draw(recorder, {});
    EXPECT_EQ(recorder.clips.top(), nullptr);
    EXPECT_FALSE(parent->visible);
    EXPECT_TRUE(wipe->finished);
}

TEST_F(SpriteEffects, ActOnTheChildrenOfTheirSprite) {
    const auto parent = sprite("parent", "red.png", 50, 50);
    const auto child = sprite("child", "blue.png", 30, 0);
    parent->addChild(child);
    const auto fade = std::make_shared<AlphaEffect>(false, 1, 100, 1, 0);
    const auto glow = std::make_shared<GlowEffect>(1, 400, 0, 0);
    const auto move = std::make_shared<SpriteMove>(gfx::PointF{150, 50}, 100, 0, 0);
    // At 50 ms the fade is at 0.5 and the move is halfway from x = 50 to 150, at 100. The child's
    // centre is then 100 + 30 = 130, and its 8x8 picture starts at 130 - 4 = 126 and 50 - 4 = 46.
    for (const auto& effect : std::initializer_list<std::shared_ptr<SpriteEffect>>{fade, glow, move}) {
        parent->addEffect(effect);
        effect->update(0);
        effect->update(50);
    }
    parent->draw(recorder, {});
    auto calls = takeGeometry();
    // The parent and its glow, then the child, which has the glow too, and its glow.
    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[3].blend, gfx::BlendMode::Additive);
    EXPECT_EQ(calls[2].texturePath, "blue.png");
    // The move carries the child along; the fade reaches it one draw late.
    EXPECT_EQ(calls[2].vertices[0].position, (gfx::PointF{126, 46}));
    EXPECT_FLOAT_EQ(calls[0].vertices[0].color.a, 0.5F);
    EXPECT_FLOAT_EQ(calls[2].vertices[0].color.a, 1);
    parent->draw(recorder, {});
    calls = takeGeometry();
    EXPECT_FLOAT_EQ(calls[2].vertices[0].color.a, 0.5F);
}

TEST(WipeClips, GrowOrShrinkFromTheirSide) {
    const gfx::RectF box{10, 20, 100, 50};
    // A quarter of the way in, wiping in shows a strip along one side and wiping out shows the
    // rest, so each pair of clips makes up the whole box. For kDown, 50 * 0.25 = 12.5 is the
    // height shown going in, and 37.5 from y = 32.5 is what remains going out. These values are
    // exact in binary, which lets the clips be compared for equality.
    const struct {
        WipeDirection direction;
        bool wipeIn;
        gfx::RectF clip;
    } cases[] = {
        {WipeDirection::kDown, true, {10, 20, 100, 12.5F}},  {WipeDirection::kDown, false, {10, 32.5F, 100, 37.5F}},
        {WipeDirection::kUp, true, {10, 57.5F, 100, 12.5F}}, {WipeDirection::kUp, false, {10, 20, 100, 37.5F}},
        {WipeDirection::kRight, true, {10, 20, 25, 50}},     {WipeDirection::kRight, false, {35, 20, 75, 50}},
        {WipeDirection::kLeft, true, {85, 20, 25, 50}},      {WipeDirection::kLeft, false, {10, 20, 75, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wipeClip(box, c.direction, c.wipeIn, 0.25F), c.clip) << static_cast<int>(c.direction) << c.wipeIn;
    }
}

TEST_F(SpriteEffects, LeaveTheSceneWithTheSpriteThatHeldThem) {
    auto moving = sprite("moving", "red.png");
    scene.addSprite(moving);
    // The lambda drops its own reference on return, so the weak pointer shows whether the sprite
    // or the scene still holds the effect.
    const std::weak_ptr<SpriteEffect> move = [&] {
        auto made = std::make_shared<SpriteMove>(gfx::PointF{100, 0}, 100, 0, 0);
        moving->addEffect(made);
        return made;
    }();
    tickAt(0);
    EXPECT_EQ(scene.registeredEffectCount(), 1U);
    moving->removeSprite();
    moving.reset();
    // With the sprite gone, this tick must drop the scene's registration too; a reference kept
    // there would hold the effect alive.
    tickAt(16);
    EXPECT_TRUE(move.expired());
    EXPECT_EQ(scene.registeredEffectCount(), 0U);
}

TEST_F(SpriteEffects, ComeFromAnObjectsTableOfMoves) {
    // The type is matched without regard to case, entries other than moves are skipped, and a move
    // without a time gets 300 ms. A table without "effects" gives an empty list.
    const ui::MapStyle description{
        {"effects",
         ui::MapStyle::list({ui::MapStyle{{"type", "Move"}, {"x", 5}, {"y", 6}, {"accel", 1}},
                             ui::MapStyle{{"type", "glow"}}, ui::MapStyle{{"type", "move"}, {"time", 50}}})}};
    const auto effects = readTableEffects(description);
    ASSERT_EQ(effects.size(), 2U);
    const auto& first = dynamic_cast<const SpriteMove&>(*effects[0]);
    EXPECT_EQ(first.target, (gfx::PointF{5, 6}));
    EXPECT_EQ(first.duration, 300);
    EXPECT_EQ(first.accel, 1);
    EXPECT_EQ(dynamic_cast<const SpriteMove&>(*effects[1]).duration, 50);
    EXPECT_TRUE(readTableEffects(ui::MapStyle{}).empty());
}

/// Notes what reaches it, and can change the sprite's listeners while it is told.
struct NotingListener : SpriteListener {
    explicit NotingListener(std::vector<std::string>& sink, std::string label) : events(sink), name(std::move(label)) {}
    void onClick(VSprite&) override { events.push_back(name + " click"); }
    void onRelease(VSprite& sprite, PointI point) override {
        events.push_back(name + " release " + std::to_string(point.x));
        if (onReleaseDo) onReleaseDo(sprite);
    }
    void onPress(VSprite&, PointI) override { events.push_back(name + " press"); }

    // A reference to the test's list, shared with the other listeners and the button, so one list
    // shows the order across them all. The list must outlive them.
    std::vector<std::string>& events;
    std::string name;
    std::function<void(VSprite&)> onReleaseDo;
};

// Notes the sprite's own handlers in that same list, and whether pressed is still set when the
// release arrives.
struct NotingButton : VSprite {
    NotingButton(script::ScriptContext& scriptContext, std::vector<std::string>& sink)
        : VSprite(scriptContext, "button"), events(sink) {}
    void onMouseRelease(PointI) override {
        events.push_back(std::string("sprite release") + (pressed ? " pressed" : ""));
    }
    void onClick() override { events.push_back("sprite click"); }

    std::vector<std::string>& events;
};

TEST_F(SpriteEffects, DeliverAClickBeforeTheListenersRelease) {
    std::vector<std::string> events;
    const auto button = std::make_shared<NotingButton>(context, events);
    button->clickable = true;
    const auto first = std::make_shared<NotingListener>(events, "first");
    const auto second = std::make_shared<NotingListener>(events, "second");
    const auto third = std::make_shared<NotingListener>(events, "third");
    // Changes the listeners while the release is being handed round. The change has to wait:
    // second still gets this release and third does not, and updateListeners then applies both.
    first->onReleaseDo = [&](VSprite& sprite) {
        sprite.removeListener(second);  // takes effect at the next tick
        sprite.addListener(third);
    };
    button->addListener(first);
    button->addListener(second);
    // The press goes unheard by the listeners but still counts for the button, so the release
    // below completes a click.
    button->sendMouseEvent(MouseEvent::kPress, {});
    EXPECT_TRUE(events.empty());  // the listeners join at the tick
    button->updateListeners();
    button->sendMouseEvent(MouseEvent::kRelease, {7, 0});
    EXPECT_THAT(events, ElementsAre("sprite release pressed", "sprite click", "first click", "second click",
                                    "first release 7", "second release 7"));
    events.clear();
    button->updateListeners();
    button->sendMouseEvent(MouseEvent::kPress, {});
    EXPECT_THAT(events, ElementsAre("first press", "third press"));
    events.clear();
    // Unlike removeListener, the flag works at once: third is passed over without an
    // updateListeners call.
    third->removed = true;
    button->sendMouseEvent(MouseEvent::kPress, {});
    EXPECT_THAT(events, ElementsAre("first press"));
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
