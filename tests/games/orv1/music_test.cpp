/*
 * Drives the music queue against a fake sink with clock times passed in by hand, then checks how
 * sound names become paths and how the script natives behave with and without audio and a world.
 * Each queue test feeds start, queue and update with a rising time in milliseconds and reads back
 * what the sink was told. Reading with take also empties the list, so an expectation covers just
 * the calls since the last take. The native tests treat the log the same way: a takeLog after
 * startOrv1 drops the start-up lines before the script runs.
 */
#include "games/orv1/sound/music_queue.h"

#include <set>

#include "games/orv1/sound/sounds.h"
#include "orv1_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::MusicQueue;
using State = MusicQueue::State;

/// Notes every call; a track plays until `end`, and the tracks in `broken` never start.
class FakeSink : public game::orv1::MusicSink {
public:
    // The call is noted before the outcome is known, so a broken track shows up in `calls` too; it
    // then returns false and leaves `playing` false.
    bool play(const std::string& path) override {
        calls.push_back("play " + path);
        playing = !broken.contains(path);
        return playing;
    }
    // Playback ends at once and the fade length is merely written down. The queue must therefore
    // time the fade itself and can't rely on isPlaying turning false at its end.
    void stop(int fadeMs) override {
        calls.push_back("stop " + std::to_string(fadeMs));
        playing = false;
    }
    bool isPlaying() const override { return playing; }

    void end() { playing = false; }
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::set<std::string> broken;
    bool playing = false;
};

using Calls = std::vector<std::string>;

TEST(Orv1MusicQueue, ANewTrackFadesTheOldOneAndForgetsTheQueue) {
    FakeSink sink;
    MusicQueue music;
    music.start(sink, "a.ogg", 0);
    music.queue(sink, "later.ogg", 0);
    // Starting the track that already plays changes nothing: the sink gets no second play and the
    // queued track stays.
    music.start(sink, "a.ogg", 10);
    EXPECT_EQ(music.queued().size(), 1U);
    // The fade of 1000 ms begins at 100, so the new track is due at 1100: the update at 1099 must
    // stay silent and the one at 1100 must play.
    music.start(sink, "b.ogg", 100);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/a.ogg", "stop 1000"}));
    EXPECT_EQ(music.state(), State::kFadingOut);
    music.update(sink, 1099);
    EXPECT_TRUE(sink.take().empty());
    music.update(sink, 1100);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/b.ogg"}));
    EXPECT_EQ(music.current(), "b.ogg");
    EXPECT_TRUE(music.queued().empty());
}

TEST(Orv1MusicQueue, QueuedTracksFollowWithTheirPauses) {
    FakeSink sink;
    MusicQueue music;
    // With nothing playing, a queued track starts inside the call itself and its pause of 5 is not
    // waited for.
    music.queue(sink, "first.ogg", 5);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/first.ogg"}));
    music.queue(sink, "a.ogg", 0);
    music.queue(sink, "b.ogg", 2);
    sink.end();
    music.update(sink, 1000);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/a.ogg"}));
    sink.end();
    // Pauses are given in seconds and count from the update that notices the end: noticed at 2000
    // with a pause of 2, the next track is due at 4000.
    music.update(sink, 2000);
    EXPECT_EQ(music.state(), State::kWaiting);
    music.update(sink, 3999);
    EXPECT_TRUE(sink.take().empty());
    music.update(sink, 4000);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/b.ogg"}));
    sink.end();
    music.update(sink, 5000);
    EXPECT_EQ(music.state(), State::kIdle);
}

TEST(Orv1MusicQueue, TheEmptyNameFadesOutOrCancelsAWait) {
    FakeSink sink;
    MusicQueue music;
    music.start(sink, "a.ogg", 0);
    music.queue(sink, "b.ogg", 3);
    sink.end();
    music.update(sink, 10);
    ASSERT_EQ(music.state(), State::kWaiting);
    // b.ogg would be due at 3010. The empty name drops it, so even an update at 10000 plays
    // nothing, and no stop is sent because nothing is sounding.
    music.start(sink, "", 20);
    music.update(sink, 10000);
    EXPECT_EQ(music.state(), State::kIdle);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/a.ogg"}));

    music.start(sink, "c.ogg", 0);
    // Here a track is sounding, so the same empty name fades it: 50 + 1000 = 1050, after which the
    // queue goes idle with nothing to follow.
    music.start(sink, "", 50);
    EXPECT_EQ(music.state(), State::kFadingOut);
    music.update(sink, 1050);
    EXPECT_EQ(music.state(), State::kIdle);
    EXPECT_EQ(sink.take(), (Calls{"play audio/music/c.ogg", "stop 1000"}));
}

TEST(Orv1MusicQueue, ATrackThatWillNotStartIsSkipped) {
    FakeSink sink;
    // The sink sees full paths, so the broken entry needs the folder that the queue puts before
    // the name.
    sink.broken = {"audio/music/missing.ogg"};
    MusicQueue music;
    music.start(sink, "missing.ogg", 0);
    EXPECT_EQ(music.state(), State::kIdle);
    music.start(sink, "a.ogg", 0);
    music.queue(sink, "missing.ogg", 0);
    music.queue(sink, "b.ogg", 0);
    sink.end();
    // A single update passes over the track that fails and starts the one behind it; no further
    // update is needed.
    music.update(sink, 100);
    EXPECT_EQ(music.current(), "b.ogg");
    EXPECT_EQ(sink.take().back(), "play audio/music/b.ogg");
}

TEST(Orv1Sounds, ShortNamesAndAliasesBecomeFiles) {
    // Aliases are matched by exact case, so "Open" is taken as a plain file name. A name without
    // an alias keeps its spelling, and the empty name yields an empty path rather than a folder
    // with an extension.
    const std::pair<std::string, std::string> cases[] = {
        {"open", "audio/sfx/window_open.ogg"},
        {"Open", "audio/sfx/Open.ogg"},
        {"mcfanfare", "audio/sfx/win_game_fanfare.ogg"},
        {"dice_game_roll", "audio/sfx/dice_game_roll.ogg"},
        {"", ""},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(script::orv1SoundPath(name), path) << name;
    const auto preloads = script::orv1SoundPreloads();
    ASSERT_EQ(preloads.size(), 12U);
    EXPECT_EQ(preloads.front().path, "audio/sfx/window_open.ogg");
    EXPECT_EQ(preloads.back().path, "audio/sfx/click_2.ogg");
}

class Orv1SoundNatives : public Orv1Fixture {};

TEST_F(Orv1SoundNatives, WithoutAudioEachNativeWarnsOnce) {
    startOrv1();
    takeLog();
    run("PlaySound('') PlaySound('open') PlaySound('open') StartMusic('a') StartMusic('a') QueueMusic('b', 1)");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[orv1] PlaySound: no audio service, silent",
                                                   "[orv1] StartMusic: no audio service, silent",
                                                   "[orv1] QueueMusic: no audio service, silent"}));
}

TEST_F(Orv1SoundNatives, WithoutTheWorldTheMusicNativesWarnOnce) {
    addAudio();
    module.worldMaker = nullptr;
    startOrv1();
    context.world.reset();
    takeLog();
    run("StartMusic('a') StartMusic('a') SetAmbient{name = 'x'}");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[orv1] StartMusic: no Orvanti 1 world, silent",
                                                   "[orv1] SetAmbient: no Orvanti 1 world, silent"}));
}

TEST_F(Orv1SoundNatives, TheAmbienceChangesOnlyWithItsName) {
    addAudio();
    startOrv1();
    takeLog();
    // The second call repeats the name with another loop. The name alone decides, so the call is
    // ignored and 'other' never reaches the log.
    run("SetAmbient{name = 'farm', loop = 'farm_loop'} SetAmbient{name = 'farm', loop = 'other'}");
    EXPECT_EQ(world().ambientName, "farm");
    EXPECT_EQ(timesLogged("[audio] ambient audio/sfx/farm_loop.ogg"), 1);
    EXPECT_EQ(timesLogged("other"), 0);
    run("SetAmbient{name = 'town'}");
    EXPECT_EQ(world().ambientName, "town");
    // An argument of the wrong type is logged and then handled like a missing name, which clears
    // the ambience instead of keeping 'town'.
    run("SetAmbient('nonsense')");
    EXPECT_EQ(world().ambientName, "");
    EXPECT_EQ(timesLogged("[lua-arg] SetAmbient arg 1: expected table, got string"), 1);
}

TEST_F(Orv1SoundNatives, TheMusicFollowsTheQueueInTheLog) {
    addAudio();
    startOrv1();
    takeLog();
    run("StartMusic('theme.ogg') QueueMusic('next.ogg', 0)");
    EXPECT_EQ(world().musicQueue.state(), State::kIdle);  // there is no such file
    EXPECT_GE(timesLogged("audio/music/theme.ogg"), 1);
}

}  // namespace
}  // namespace kestrel::test
