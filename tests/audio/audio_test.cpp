/*
 * Plays test sounds through an Audio object and compares the recorded mix, the log and the status
 * text with what they should be. Most mixes are checked sample by sample: an expected Recording is
 * put together from the same clips with a start frame, a loop end and a gain, and firstDifference
 * must return -1. Encoded tones are measured by their level at a pitch instead, because Vorbis
 * does not keep samples exactly. Time advances either by record, which takes a number of frames,
 * or by update, which is given milliseconds. A sound starts at the frame the mixer has reached, so
 * the order of calls is part of each test.
 */
#include <gtest/gtest.h>

#include "support/audio/audio_fixture.h"

namespace kestrel::audio {
namespace {

using test::AudioFixture;
using test::kTonePeak;
using test::LogLines;
using test::Recording;

/// Vorbis keeps the level of a tone about this well.
constexpr double kLevelTolerance = 0.01;

TEST(PostedEvents, SoundAtTheirPitchWhateverTheRateOfTheFile) {
    // The second value is the pitch on the right; the left is 440 Hz throughout. A file played
    // without converting its rate would miss it: 22050 Hz data taken as 44100 Hz would sound at
    // 880.
    const std::pair<const char*, double> cases[] = {{"mono_44100.ogg", 440},   {"mono_22050.ogg", 440},
                                                    {"mono_8000.ogg", 440},    {"stereo_44100.ogg", 660},
                                                    {"stereo_48000.ogg", 660}, {"stereo_96000.ogg", 660}};
    for (const auto& [file, rightPitch] : cases) {
        SCOPED_TRACE(file);
        const EventSpec::Event event{"tone", EventKind::oneshot, Bus::sfx, 1, file};
        AudioFixture game({.events = {&event, 1}});
        game.audio.postEvent("tone");
        // Half a second at the mixer's 44100 frames per second, which is the whole length of these
        // files.
        const Recording mix = game.record(22050);
        EXPECT_NEAR(mix.levelAt(440, Recording::kLeft), kTonePeak, kLevelTolerance);
        EXPECT_NEAR(mix.levelAt(rightPitch, Recording::kRight), kTonePeak, kLevelTolerance);
        // The right channel's tone must not leak into the left one.
        EXPECT_NEAR(mix.levelAt(660, Recording::kLeft), 0, kLevelTolerance);
        // Nothing may be left over after the half second, so the conversion must not lengthen the
        // sound.
        EXPECT_TRUE(game.record(100).isSilent());
    }
}

TEST(PostedEvents, SoundAtTheLevelOfTheirBusVolumeCurveAndMute) {
    // The direct event carries a bus and a volume of 0.1 to show that neither affects it.
    constexpr EventSpec::Event kEvents[] = {{"sfx", EventKind::oneshot, Bus::sfx, 0.5f, "a.ogg"},
                                            {"env", EventKind::environment, Bus::env, 2, "a.ogg"},
                                            {"music", EventKind::musicFile, Bus::music, 1, "a.ogg"},
                                            {"direct", EventKind::direct, Bus::env, 0.1f, "a.ogg"}};
    struct Case {
        const char* event;
        float sfx;
        bool squared, muted;
        float gain;
    };
    // The gain is the event's volume times the level of its bus, and the squared curve squares the
    // level alone: sfx gives 0.5 x 1.2 x 1.2 = 0.72, and env 2 x 0.3 x 0.3 = 0.18. Direct events
    // follow the sfx level by itself, so 0.8 squared gives 0.64, but they stop at 1 where 1.2
    // squared would be 1.44.
    const Case cases[] = {
        {"sfx", 1.2f, false, false, 0.6f},    {"sfx", 1.2f, true, false, 0.72f},   {"sfx", 1, false, true, 0},
        {"env", 1, false, false, 0.6f},       {"env", 1, true, false, 0.18f},      {"music", 1, false, false, 0.5f},
        {"music", 1, true, false, 0.25f},     {"music", 1, false, true, 0},        {"direct", 1.2f, true, false, 1},
        {"direct", 0.8f, false, false, 0.8f}, {"direct", 0.8f, true, false, 0.64f}};
    for (const Case& c : cases) {
        AudioFixture game({.events = kEvents});
        // The levels come in the order sfx, music, env.
        game.audio.setLevels(c.sfx, 0.5f, 0.3f, c.muted);
        game.audio.setSquaredCurve(c.squared);
        game.audio.postEvent(c.event);
        EXPECT_EQ(firstDifference(game.record(3000), Recording(3000).add(game.clip("a.ogg"), 0, 0, c.gain)), -1)
            << c.event << " " << c.gain;
    }
}

TEST(Pauses, EachHoldExactlyTheirOwnSoundsWhichThenGoOn) {
    // Both pause events have the same kind, so their names decide which one holds and which one
    // releases.
    constexpr EventSpec::Event kEvents[] = {{"event", EventKind::oneshot, Bus::sfx, 1, "a.ogg"},
                                            {"Pause", EventKind::pause},
                                            {"Unpause", EventKind::pause}};
    constexpr std::size_t kHeld = 1000;
    struct Case {
        const char* name;
        void (*hold)(Audio&, bool);
        // The frame at which each sound is expected to start: kHeld if this pause holds it, 0 if
        // it plays on. The file column covers both the played file and the voice.
        std::size_t event, file, music;
    };
    // Losing the foreground holds everything. The game's pause, set directly or by event, spares
    // files and voices, and the music pause holds nothing but the current music.
    const Case cases[] = {
        {"background", [](Audio& audio, bool on) { audio.setForeground(!on); }, kHeld, kHeld, kHeld},
        {"game", [](Audio& audio, bool on) { audio.setGamePaused(on); }, kHeld, 0, kHeld},
        {"event", [](Audio& audio, bool on) { audio.postEvent(on ? "Pause" : "Unpause"); }, kHeld, 0, kHeld},
        {"music", [](Audio& audio, bool on) { audio.setMusicPaused(on); }, 0, 0, kHeld}};
    for (const Case& c : cases) {
        AudioFixture game({.events = kEvents});
        game.audio.postEvent("event");
        // Group 1001 puts this file on the music bus, yet the music pause must not hold it.
        game.audio.playFile("b.ogg?group=1001");
        game.audio.playVoice("d.ogg", Bus::sfx, false, 1, true);
        game.audio.playMusic("c.ogg", false, 0, 0);

        // Set before a frame is mixed, so a held sound is not heard at all until its release at
        // frame 1000.
        c.hold(game.audio, true);
        Recording mix = game.record(kHeld);
        c.hold(game.audio, false);
        // Both runs are joined into one mix of 8000 frames, where a sound that skipped or repeated
        // samples around its pause would show up.
        std::ranges::copy(game.record(8000 - kHeld).samples, std::back_inserter(mix.samples));

        Recording expected(8000);
        expected.add(game.clip("a.ogg"), c.event).add(game.clip("c.ogg"), c.music);
        expected.add(game.clip("b.ogg"), c.file).add(game.clip("d.ogg"), c.file);
        EXPECT_EQ(firstDifference(mix, expected), -1) << c.name;
    }
}

TEST(FrameClock, EndsVoicesAndTracksWhenThereIsNoDevice) {
    // Silent streams must take as long as audible ones.
    for (const bool silentStreams : {false, true}) {
        AudioFixture game;
        game.audio.setSilentStreams(silentStreams);
        // The first update only sets the starting point; time counts from 7000.
        game.audio.update(7000);
        const VoiceHandle voice = game.audio.playVoice("mono_44100.ogg", Bus::sfx, false, 1, false);
        game.audio.playMusic("mono_22050.ogg", false, 0, 0);

        // 499.99 ms x 44.1 is 22049.6, cut down to 22049 frames: one short of the end of both
        // files.
        game.audio.update(7499.99);
        EXPECT_EQ(game.audio.mixer().framesMixed(), 22049U);
        EXPECT_FALSE(game.audio.isVoiceDone(voice));
        EXPECT_TRUE(game.audio.hasCurrentMusic());
        game.audio.update(7500);
        EXPECT_TRUE(game.audio.isVoiceDone(voice));
        EXPECT_FALSE(game.audio.hasCurrentMusic());

        // A clock that jumps back mixes nothing, and once self-clocking is off, neither does one
        // that moves on. The count therefore stays at 22050.
        game.audio.update(100);
        game.audio.setSelfClocked(false);
        game.audio.update(9000);
        EXPECT_EQ(game.audio.mixer().framesMixed(), 22050U);
    }
}

TEST(Files, PlayOnTheBusOfTheirGroupUntilTheyAreStopped) {
    AudioFixture game;
    // Three different levels, so the gain of a file tells its bus: 0.25 is music, for group 1001,
    // and 0.5 is sfx, for group 7.
    game.audio.setLevels(0.5f, 0.25f, 1, false);
    for (const char* path : {"a.ogg?group=1001", "b.ogg?group=7", "c.ogg", "c.ogg?group="}) game.audio.playFile(path);
    // Stops both copies of c.ogg, with or without a query in the path they were played by. They
    // still count as fired below.
    game.audio.stopFile("c.ogg");

    const Recording expected = Recording(5000).add(game.clip("a.ogg"), 0, 0, 0.25f).add(game.clip("b.ogg"), 0, 0, 0.5f);
    EXPECT_EQ(firstDifference(game.record(5000), expected), -1);
    EXPECT_EQ(game.log, (LogLines{"[audio] file a.ogg", "[audio] file b.ogg", "[audio] file c.ogg",
                                  "[audio] file c.ogg", "[audio] stop file c.ogg"}));
    EXPECT_TRUE(game.reports("audio fired a.ogg=1 b.ogg=1 c.ogg=2"));
}

TEST(VoiceHandles, SteerTheirOwnVoiceAndNeverItsSuccessor) {
    AudioFixture game;
    const VoiceHandle first = game.audio.playVoice("d.ogg", Bus::env, false, 1, true);
    EXPECT_EQ(game.takeLog(), LogLines{"[audio] voice d.ogg group=env loop=0"});
    // Paused before its first frame, the voice later starts from its beginning.
    game.audio.setVoicePaused(first, true);
    EXPECT_TRUE(game.record(3000).isSilent());
    game.audio.setVoicePaused(first, false);
    game.audio.setVoiceVolume(first, 0.5f);
    // These frames run past the end of the clip, which leaves the first handle without a voice.
    EXPECT_EQ(firstDifference(game.record(2000), Recording(2000).add(game.clip("d.ogg"), 0, 0, 0.5f)), -1);

    const VoiceHandle second = game.audio.playVoice("d.ogg", Bus::env, true, 1, true);
    // A finished voice, the value a failed play returns, and a number not handed out here. All
    // three count as done, and steering them has no effect.
    for (const VoiceHandle dead : {first, 0, 99}) {
        EXPECT_TRUE(game.audio.isVoiceDone(dead));
        game.audio.setVoiceVolume(dead, 0);
        game.audio.setVoicePaused(dead, true);
        game.audio.stopVoice(dead);
    }
    // The looping second voice still sounds at full gain, so none of the calls above reached it.
    EXPECT_EQ(firstDifference(game.record(5000), Recording(5000).add(game.clip("d.ogg"), 0, 5000)), -1);
    game.audio.stopVoice(second);
    EXPECT_TRUE(game.record(100).isSilent());
    EXPECT_EQ(game.audio.playVoice("gone.ogg", Bus::sfx, false, 1, false), 0);
}

TEST(StreamedVoices, SoundAsTheDecodedClipWouldAndAreSteeredLikeIt) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        AudioFixture game;
        // No decoded clip is involved, but the log line, the samples and the answers to the handle
        // must equal those of playVoice.
        const VoiceHandle voice = game.audio.streamVoice("d.ogg", Bus::env, loop, 0.5f);
        EXPECT_EQ(game.takeLog(), LogLines{std::string("[audio] voice d.ogg group=env loop=") + (loop ? "1" : "0")});
        // The recording is taken in runs that end neither on the clip's end nor on its loop seams.
        const Recording expected = Recording(5000).add(game.clip("d.ogg"), 0, loop ? 5000 : 0, 0.5f);
        EXPECT_EQ(firstDifference(game.record(5000), expected), -1);
        EXPECT_EQ(game.audio.isVoiceDone(voice), !loop);
        // Without the loop the voice has already ended, and stopping it again must do no harm.
        game.audio.stopVoice(voice);
        EXPECT_TRUE(game.audio.isVoiceDone(voice));
        EXPECT_TRUE(game.record(100).isSilent());
    }
}

TEST(StreamedVoices, KeepTimeWhenSilentAndAMissingFilePlaysNothing) {
    AudioFixture game;
    game.audio.setSilentStreams(true);
    // Sets the clock's starting point to 0, so that the half-second file ends exactly at 500.
    game.audio.update(0);
    const VoiceHandle voice = game.audio.streamVoice("mono_44100.ogg", Bus::music, false, 1);
    game.audio.update(499.99);
    EXPECT_FALSE(game.audio.isVoiceDone(voice));
    // A missing file gives 0, which isVoiceDone treats as done.
    EXPECT_EQ(game.audio.streamVoice("gone.ogg", Bus::music, false, 1), 0);
    game.audio.update(500);
    EXPECT_TRUE(game.audio.isVoiceDone(voice));
}

TEST(Voices, BeyondSixtyFourAreDroppedWithOneLine) {
    AudioFixture game;
    // Fills all the places; nothing is mixed in between, so none becomes free.
    for (int i = 0; i < 64; ++i) game.audio.playSound("a.ogg", Bus::sfx);
    EXPECT_EQ(game.log, LogLines{});
    game.audio.playSound("a.ogg", Bus::sfx);
    EXPECT_EQ(game.audio.playVoice("b.ogg", Bus::sfx, false, 1, false), 0);
    // The environment sound is refused as well. Three sounds are dropped in all but only the first
    // writes a line, and the status must not name an environment that does not play.
    game.audio.setAmbient("c.ogg");
    EXPECT_EQ(game.log, LogLines{"[audio] voice cap reached (64): dropping sounds"});
    EXPECT_TRUE(game.reports("audio env none"));
}

TEST(AudioStatus, TellsWhatPlaysAndWhatWasFired) {
    constexpr EventSpec::Event kEvents[] = {{"whirr", EventKind::loop, Bus::sfx, 1, "a.ogg"},
                                            {"idle", EventKind::loop, Bus::sfx, 1, "a.ogg"},
                                            {"hum", EventKind::loop, Bus::sfx, 1, "a.ogg"},
                                            {"town", EventKind::environment, Bus::env, 1, "b.ogg"}};
    const EventTable events({.events = kEvents});
    // Built without the fixture, so the first report shows the levels Audio itself starts with.
    Audio audio(test::loadTestSound, events, {}, 1);
    EXPECT_EQ(audio.describe(),
              "audio levels sfx=0.750 music=0.650 env=0.500 mute=0 pause=none\n"
              "audio music none\naudio env none\naudio fired none\n");

    // Posted out of alphabetical order, while the report sorts its names. The second hum raises
    // the count to 2 but adds no second loop line, and idle, which is not posted, is not listed.
    for (const char* name : {"whirr", "hum", "town", "hum"}) audio.postEvent(name);
    audio.playMusic("c.ogg", true, 0, 0);
    audio.setMusicPaused(true);
    // Muting is reported beside the levels and does not turn them to zero.
    audio.setLevels(1, 0.25f, 0, true);
    audio.setForeground(false);
    // Focus and game pauses share the pause field, joined by a plus sign; the music pause shows on
    // the music line instead.
    audio.setGamePaused(true);
    EXPECT_EQ(audio.describe(),
              "audio levels sfx=1.000 music=0.250 env=0.000 mute=1 pause=focus+game\n"
              "audio music c.ogg stage=1/1 paused\naudio env town\naudio loop hum\naudio loop whirr\n"
              "audio fired c.ogg=1 hum=2 town=1 whirr=1\n");
}

TEST(AudioRandom, IsAFixedSequenceForASeed) {
    AudioFixture game(EventSpec{}, 10);
    // Compared exactly, so a change to the generator or to the way it is seeded will fail here.
    for (const double expected : {0.9493989728921806, 0.5025191796623385, 0.42020781808446983}) {
        EXPECT_EQ(game.audio.nextRandom(), expected);
    }
}

TEST(PrefetchList, HoldsEveryClipButNoMusic) {
    // A sweetener's own resources replace its name: "x|y" belongs to b, while c has none and falls
    // back to aurel/audio/c. A direct event contributes its first file only. An event of kind none
    // counts if it is on the direct bus and its name yields a file: sfx_typing_01 becomes
    // sfx/sfx_typing_01.ogg, and a bare ".ogg" yields nothing.
    constexpr EventSpec::Event kEvents[] = {
        {.name = "town", .kind = EventKind::environment, .files = "a", .sweeteners = "b;c", .sweetenerRes = "x|y"},
        {"theme", EventKind::music, Bus::music, 1, "m"},
        {"tune", EventKind::musicFile, Bus::music, 1, "m"},
        {"click", EventKind::direct, Bus::direct, 1, "sfx/d;sfx/e"},
        {"sfx/f.ogg", EventKind::none, Bus::direct},
        {"sfx/g.ogg", EventKind::none, Bus::sfx},
        {".ogg", EventKind::none, Bus::direct},
        {"sfx_typing_01", EventKind::none, Bus::direct}};
    // In the order of the events. Each entry is one sound with its alternative names, hence x and
    // y together.
    const std::vector<SoundFile> expected = {{"aurel/audio/a"}, {"x", "y"},    {"aurel/audio/c"},
                                             {"sfx/d"},         {"sfx/f.ogg"}, {"sfx/sfx_typing_01.ogg"}};
    EXPECT_EQ(AudioFixture({.events = kEvents}).audio.prefetchList(), expected);
}

}  // namespace
}  // namespace kestrel::audio
