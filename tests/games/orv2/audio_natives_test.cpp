/*
 * Runs the second game's sound functions from Lua in two settings. Without an audio service they
 * stay silent and warn, once for each function. With one, which is added before the game starts,
 * they drive the music director held by the game's world, and the world's audio step then acts on
 * the state they asked for.
 */
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "games/orv2/module.h"
#include "games/orv2/orv2_world.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

using Lines = std::vector<std::string>;

class Orv2AudioNatives : public test::ScriptFixture, public testing::Test {};

TEST_F(Orv2AudioNatives, WarnOnceEachWithoutAnAudioService) {
    start(games::orv2::module());
    takeLog();
    // The loop makes each call twice to show that the warning is not repeated. LoadSound and the
    // final PlaySound with an empty name add no line.
    run("for i = 1, 2 do PlaySound('click') LoadSound('click') SetMusicState('normal') SetAmbient('x') "
        "PauseMusic() ResumeMusic() end PlaySound('')");
    EXPECT_EQ(takeLog(),
              (Lines{"[orv2] PlaySound: no audio service, silent", "[orv2] SetMusicState: no audio service, silent",
                     "[orv2] SetAmbient: no audio service, silent", "[orv2] PauseMusic: no audio service, silent",
                     "[orv2] ResumeMusic: no audio service, silent"}));
}

TEST_F(Orv2AudioNatives, DriveTheWorldsMusicDirector) {
    addAudio();
    start(games::orv2::module());
    auto* world = game::orv2::orv2World(context);
    ASSERT_NE(world, nullptr);
    takeLog();
    run("SetMusicState() SetMusicState('normal') SetMusicState('normal') SetMusicState('fanfare', 'x')"
        " SetMusicState('fanfare')");
    EXPECT_EQ(world->music.state(), game::orv2::MusicDirector::State::kRotationRequested);
    const Lines log = takeLog();
    // The second 'normal' finds the state already set, hence exactly one line.
    EXPECT_EQ(std::ranges::count(log, "[audio] music state 'normal'  ignored (already set)"), 1);
    EXPECT_EQ(std::ranges::count(log, "[audio] unknown music state 'fanfare'"), 1);

    // The per-frame audio step of the world starts a rotation track, which fails here for want of the file.
    context.world->updateAudio(*context.audio);
    EXPECT_EQ(world->music.state(), game::orv2::MusicDirector::State::kNone);
    // A track number is remembered even though the track could not be played.
    EXPECT_NE(world->music.lastGameplay(), -1);
}

}  // namespace
}  // namespace kestrel::script
