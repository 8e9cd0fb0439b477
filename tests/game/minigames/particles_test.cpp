/*
 * Tests particles from the single emitter up to the timed burst and the firework that waits,
 * launches and bursts. Most specs use closed ranges, which makes each value exact; where chance
 * takes part, a fixed seed or a twin engine supplies the expected numbers. Drawing goes to a
 * recording renderer whose calls are kept from one draw to the next, so a check for "nothing
 * drawn" compares their number with the earlier one.
 */
#include "game/minigames/particles.h"

#include <gtest/gtest.h>

#include "game/minigames/firework.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"

namespace kestrel::game {
namespace {

/// Nothing is left to chance.
ParticleSpec fixedSpec() {
    ParticleSpec spec;
    spec.maxParticles = 80;
    spec.x = {10, 10};
    spec.scale = {2, 2};
    spec.ay = {100, 100};
    spec.vx = {20, 20};
    spec.spin = {1, 1};
    spec.shrink = 1;
    spec.endColour = {0, 1, 1, 0};
    spec.lifeMs = 2000;
    return spec;
}

constexpr FireworkArea kArea{.kinds = 5, .x = 50, .width = 250, .y = 100, .height = 200};

TEST(ParticleEmitter, SpendsFractionsAndKeepsWhatItCannotSpendWhenFull) {
    RandomEngines random(1);
    ParticleEmitter slow(fixedSpec(), random);
    // A particle is made while the balance is above 0, and costs 1. The first 0.25 makes one and
    // leaves -0.75; three more calls bring the balance to 0, which is not enough, and the fifth
    // makes the next.
    for (const int made : {1, 0, 0, 0, 1}) EXPECT_EQ(slow.emit(0.25F), made);

    ParticleEmitter full(fixedSpec(), random);
    for (const int made : {32, 32, 16}) EXPECT_EQ(full.emit(32), made);
    full.update(2001);
    // Of 96 units, 80 became particles and 16 were left. Only 15 come out once the old particles
    // are gone, so running into the limit costs one unit.
    EXPECT_EQ(full.emit(0), 15);
}

TEST(ParticleEmitter, MovesAndFadesByTheValuesBeforeTheStep) {
    RandomEngines random(1);
    ParticleEmitter emitter(fixedSpec(), random);
    emitter.emit(1);
    const Particle& particle = emitter.particles().front();

    emitter.update(500);
    // x goes from 10 to 20 at 20 a second. y stays 0, because the speed it gains in this step, 50,
    // counts only from the next one: 50 * 0.5 gives the 25 below.
    EXPECT_EQ(particle.position, (gfx::PointF{20, 0}));
    EXPECT_EQ(particle.colour, gfx::kWhite);
    emitter.update(500);
    EXPECT_EQ(particle.position, (gfx::PointF{30, 25}));
    // The age before this step was 500 of 2000 ms, a quarter of the way to the end colour.
    EXPECT_EQ(particle.colour, (gfx::Color{0.75F, 1, 1, 0.75F}));

    test::RecordingRenderer renderer;
    const auto texture = test::fakeTexture(8, 4);
    emitter.draw(renderer, texture.get(), {100, 200}, 0.5F);
    ASSERT_EQ(renderer.calls.size(), 1U);
    // After one second the scale has shrunk from 2 to 1, so the picture has its own size, 8 by 4.
    // Its centre is the position plus the offset, (130, 225), and half the size is taken off for
    // the corner.
    EXPECT_EQ(renderer.calls[0].destination, (gfx::RectF{126, 223, 8, 4}));
    EXPECT_EQ(renderer.calls[0].pivot, (gfx::PointF{4, 2}));
    // One radian of spin in one second is 57.2958 degrees, on top of a fixed 90.
    EXPECT_NEAR(renderer.calls[0].rotation, 90 + 57.2958, 0.001);
    EXPECT_EQ(renderer.calls[0].color.a, 0.375F);

    emitter.update(1000);
    emitter.draw(renderer, texture.get(), {}, 1);
    EXPECT_EQ(renderer.calls.size(), 1U) << "it has shrunk to nothing";
    // At exactly 2000 ms the particle still exists, although nothing of it is drawn; it goes when
    // its age is past its life.
    EXPECT_EQ(emitter.particles().size(), 1U);
    emitter.update(1);
    EXPECT_TRUE(emitter.particles().empty());
}

TEST(ParticleEmitter, DrawsOnlyForOpenRangesAndOnlyFromTheEffectStream) {
    ParticleSpec spec = fixedSpec();
    spec.y = spec.ax = spec.vy = {0, 1};
    RandomEngines random(7);
    ParticleEmitter emitter(spec, random);
    emitter.emit(1);

    RandomEngine twin(7 + 2);
    const Particle& particle = emitter.particles().front();
    // The list has to follow the order in which the emitter draws its values. A range of 0 to 1
    // passes the random number through unchanged.
    for (const float value : {particle.position.y, particle.acceleration.x, particle.velocity.y}) {
        EXPECT_EQ(value, static_cast<float>(script::uniform01(twin)));
    }
    // Equal next numbers prove that three values were drawn and that the closed ranges took none.
    EXPECT_EQ(random.effects()(), twin());
    EXPECT_EQ(random.choices()(), RandomEngine(7)());
}

TEST(ParticleBurst, EmitsForHalfASecondAUnitAndEndsASecondLater) {
    RandomEngines random(1);
    ParticleSpec spec = fixedSpec();
    // Both limits are set too high to matter, so that the count at the end is what was emitted.
    spec.maxParticles = 1000;
    spec.lifeMs = 10000;
    ParticleBurst burst(spec, random);
    burst.start(4);
    // Starts at 1 to count the tick that ends the loop. Four units make 2 seconds of emitting and
    // 1 more of waiting, which is 60 ticks of 50 ms. The limit of 100 keeps a burst that never
    // ends from hanging the test.
    int ticks = 1;
    while (!burst.tick() && ticks < 100) ++ticks;
    EXPECT_NEAR(ticks, 60, 1);
    EXPECT_NEAR(static_cast<double>(burst.emitter().particles().size()), 81, 1);
}

TEST(Firework, FollowsItsSeedThroughAWaitALaunchAndABurst) {
    // The effect stream of seed 3, worked out apart from the engine: a wait of 221 ms of 0 to 999, colour 4 of 0 to
    // 4, a number that is not used, a launch of kind 5 of 1 to 5, and the burst at (172, 222) of 50-299 by 100-299.
    RandomEngines random(3);
    Firework firework(random, Firework::kRandomColour, kArea);
    EXPECT_EQ(firework.colourKind(), 4);
    // Six steps, 240 ms in all, use up the wait of 221 ms; the launch is reported by the step
    // after them.
    for (int ms = 0; ms < 221; ms += 40) ASSERT_EQ(firework.step(), 0);

    EXPECT_EQ(firework.step(), 5);
    const gfx::PointI burst{172, 222};
    // Each step adds 32 particles until the limit of 80 cuts the third one short.
    for (const std::size_t count : {32U, 64U, 80U, 80U}) {
        firework.step();
        EXPECT_EQ(firework.particles().size(), count);
    }

    test::RecordingRenderer renderer;
    const auto texture = test::fakeTexture(8, 8);
    firework.draw(renderer, texture.get(), {1000, 0}, 1);
    ASSERT_EQ(renderer.calls.size(), 80U);
    const test::DrawCall& first = renderer.calls[0];
    const gfx::PointF expected = gfx::toPointF(1000 + burst.x, burst.y) + firework.particles()[0].position;
    EXPECT_NEAR(first.destination.x + first.pivot.x, expected.x, 0.01);
    EXPECT_NEAR(first.destination.y + first.pivot.y, expected.y, 0.01);

    // Four steps of the burst are done, and these bring it to 28, the last count at which it is
    // still bursting.
    for (int update = 4; update < 28; ++update) firework.step();
    EXPECT_TRUE(firework.isBursting());
    firework.step();
    EXPECT_FALSE(firework.isBursting());
    ASSERT_EQ(firework.particles().size(), 80U);
    EXPECT_EQ(firework.particles()[0].ageMs, 28 * 40);
    firework.draw(renderer, texture.get(), {}, 1);
    // The particles are still there, but a firework that has stopped bursting draws none of them.
    EXPECT_EQ(renderer.calls.size(), 80U);
}

TEST(Firework, HasAPictureForEveryColourButTheLast) {
    RandomEngines random(1);
    EXPECT_EQ(Firework(random, 3, kArea).imageName(), "glitz/firework_green");
    EXPECT_EQ(Firework(random, 4, kArea).imageName(), "");
}

}  // namespace
}  // namespace kestrel::game
