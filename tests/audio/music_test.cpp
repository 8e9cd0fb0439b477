/*
 * Checks how music events become tracks: which files of an arrangement sound at which frame, what
 * an alias changes, and how one piece gives way to the next. In the tests of exact timing, clips
 * are laid into an expected mix with expect, then play posts the event and compares the two frame
 * by frame. The others read the log, or work out fades sample by sample.
 */
#include <gtest/gtest.h>

#include "support/audio/audio_fixture.h"

namespace kestrel::audio {
namespace {

using test::AudioFixture;
using test::LogLines;
using test::Recording;

constexpr std::size_t kListenFrames = 24000;

/// The tones are this many frames long: a 3000, b 5000, c 7000, d 2000, e 4000.
constexpr EventSpec::Arrangement kPortTheme{.event = "theme",
                                            .sting = "a.ogg",
                                            .layers = "b.ogg;gone.ogg;e.ogg",
                                            .stingLayer = "c.ogg",
                                            .tail = "d.ogg",
                                            .lengthFrames = 12345,
                                            .layerStartFrames = 2500};
// The alias stage picks the part: 0 plays the body alone, 1 the intro leading into the body, and 2
// the ending.
constexpr EventSpec::Arrangement kMinigameTheme{.event = "theme", .intro = "a.ogg", .body = "b.ogg", .ending = "e.ogg"};

// The volume of 0.5 here is the factor that expect applies.
constexpr EventSpec::Event kEvents[] = {{"theme", EventKind::music, Bus::music, 0.5f},
                                        {"bare", EventKind::music},
                                        {.name = "stop", .kind = EventKind::stop, .stopTarget = "@Music"}};
// The last three fields are stage, fade in and fade out in milliseconds. Fades of 0 make the exact
// comparisons possible, since a new piece replaces the old one at once. With -1 the default of
// 1000 applies.
constexpr EventSpec::Alias kAliases[] = {{"whole", "theme", 0, 0, 0},
                                         {"intro", "theme", 1, 0, 0},
                                         {"ending", "theme", 2, 0, 0},
                                         {"slow_intro", "theme", 1, 100, 50},
                                         {"slow_ending", "theme", 2, -1, -1}};

struct Theme : AudioFixture {
    explicit Theme(const EventSpec::Arrangement& arrangement, std::span<const EventSpec::Placement> placements = {})
        : AudioFixture(EventSpec{kEvents, {&arrangement, 1}, placements, kAliases}) {}

    void expect(const std::string& file, std::size_t start, std::size_t end = 0, float volume = 1) {
        // With an end of 0 the clip plays once; otherwise it is repeated or cut so that it fills
        // the range up to that frame.
        expected.add(clip(file), start, end, 0.5f * volume);
    }

    /// The first frame at which the event does not sound as expected, or -1.
    long play(const std::string& event) {
        audio.postEvent(event);
        // Leaves an empty mix behind, so that a test can lay out the next event straight away.
        return firstDifference(record(kListenFrames), std::exchange(expected, Recording(kListenFrames)));
    }

    Recording expected{kListenFrames};
};

TEST(Arrangements, BringInStingLayersAndTailAtTheirFramesAndEndOrRepeat) {
    for (const bool loops : {false, true}) {
        EventSpec::Arrangement arrangement = kPortTheme;
        arrangement.loops = loops;
        Theme theme(arrangement);
        // A bound of 1 gives a single round. With looping the rounds start at 0 and 12345; the
        // next would start at 24690, after the recording ends.
        for (std::size_t round = 0; round < (loops ? kListenFrames : 1); round += 12345) {
            theme.expect("a.ogg", round);
            theme.expect("c.ogg", round, round + 2500);
            // The sting's layer is cut where the layers come in. They play once from there, and
            // the missing file among them is passed over.
            theme.expect("b.ogg", round + 2500);
            theme.expect("e.ogg", round + 2500);
            // The tail enters when the longest layer ends, 2500 + 5000 = 7500, and repeats until
            // the full length.
            theme.expect("d.ogg", round + 7500, round + 12345);
        }
        EXPECT_EQ(theme.play("whole"), -1) << loops;
        // The track that has ended is dropped from the report by this update.
        theme.audio.update(0);
        EXPECT_TRUE(theme.reports(loops ? "audio music theme stage=3/3" : "audio music none"));
    }
}

TEST(Arrangements, LeadTheIntroIntoTheLoopAndPlayTheEndingOnce) {
    Theme theme(kMinigameTheme);
    theme.expect("b.ogg", 0, kListenFrames);
    EXPECT_EQ(theme.play("whole"), -1);
    theme.expect("a.ogg", 0);
    // The body follows on the intro's last frame, as "a" is 3000 frames long, and the body alone
    // repeats.
    theme.expect("b.ogg", 3000, kListenFrames);
    EXPECT_EQ(theme.play("intro"), -1);
    theme.expect("e.ogg", 0);
    EXPECT_EQ(theme.play("ending"), -1);
}

TEST(Arrangements, LoopAtMostNineLayersAndRestartThemTogether) {
    Theme theme({.event = "theme",
                 .layers = "gone.ogg;;a.ogg;d.ogg;d.ogg;d.ogg;d.ogg;d.ogg;e.ogg;e.ogg;c.ogg;b.ogg",
                 .loops = true,
                 .lengthFrames = 8000});
    for (std::size_t round = 0; round < kListenFrames; round += 8000) {
        // The missing file and the empty name take no place, so the nine are one "a", five "d",
        // two "e" and one "c"; "b" would be the tenth and is left out. All begin afresh every 8000
        // frames, even in the middle of a tone.
        for (const auto& [file, copies] : {std::pair{"a.ogg", 1.f}, {"d.ogg", 5.f}, {"e.ogg", 2.f}, {"c.ogg", 1.f}}) {
            theme.expect(file, round, round + 8000, copies / 2);
        }
    }
    // Halves the music level, hence the copies divided by two above.
    theme.audio.setLevels(1, 0.5f, 1, false);
    EXPECT_EQ(theme.play("whole"), -1);
}

TEST(Arrangements, PlayEachPlacementFromTheStartOfItsFile) {
    constexpr EventSpec::Placement kPlacements[] = {
        {"theme", "c.ogg", 0, 4000, 1}, {"theme", "c.ogg", 4000, 4000, 0.5f}, {"theme", "d.ogg", 8000, 4000, 2}};
    // Placements take the place of the layers, so "a" is never heard. They repeat every 12000
    // frames although the arrangement does not ask to loop.
    Theme theme({.event = "theme", .layers = "a.ogg", .lengthFrames = 12000}, kPlacements);
    for (const std::size_t round : {0, 12000}) {
        theme.expect("c.ogg", round, round + 4000);
        theme.expect("c.ogg", round + 4000, round + 8000, 0.5f);
        // "d" is shorter than its 4000 frames and is not repeated to fill them.
        theme.expect("d.ogg", round + 8000, 0, 2);
    }
    EXPECT_EQ(theme.play("whole"), -1);
}

TEST(MusicEvents, CrossFadeByTheirAliasAndStopAsSlowlyAsTheyCameIn) {
    Theme theme(kMinigameTheme);
    theme.audio.playMusic("c.ogg", true, 0, 0);
    theme.audio.postEvent("slow_intro");
    const Recording old = Recording(10000).add(theme.clip("c.ogg"), 0);
    theme.expect("a.ogg", 0);
    theme.expect("b.ogg", 3000, 10000);

    const Recording in = theme.record(5000);
    theme.audio.postEvent("stop");
    const Recording out = theme.record(5000);
    for (std::size_t i = 0; i < 5000; ++i) {
        const auto risen = [&](double frames) { return std::min(1.0, static_cast<double>(i) / frames); };
        // The alias gives 100 ms in (4410 frames) for the new piece and 50 ms out (2205) for the
        // old one. The stop event has no fade of its own, so it takes the 100 ms that the music
        // came in with.
        ASSERT_NEAR(in.at(i), old.at(i) * (1 - risen(2205)) + theme.expected.at(i) * risen(4410), 5e-5) << i;
        ASSERT_NEAR(out.at(i), theme.expected.at(5000 + i) * (1 - risen(4410)), 5e-5) << i;
    }
}

TEST(MusicEvents, StartOnlyWhatIsNotPlayingYet) {
    Theme theme(kMinigameTheme);
    // An alias with a stage starts over a different stage of the same music, so "slow_intro"
    // replaces "theme". Stage 0 is content with whatever stage is playing, which is why the second
    // "theme" is ignored.
    for (const char* name : {"theme", "whole", "slow_intro", "intro", "theme", "slow_ending", "bare", "stop", "stop"}) {
        theme.audio.postEvent(name);
    }
    EXPECT_EQ(theme.log, (LogLines{"[audio] theme -> music theme fade 1000/1000",
                                   "[audio] whole -> music theme ignored (already playing)",
                                   "[audio] slow_intro -> music theme (alias) fade 100/50",
                                   "[audio] intro -> music theme ignored (already playing)",
                                   "[audio] theme -> music theme ignored (already playing)",
                                   "[audio] slow_ending -> music theme (alias) fade 1000/1000",
                                   "[audio] bare -> music bare has no roles in music.tsv: silent",
                                   "[audio] stop -> stop music", "[audio] stop -> stop music"}));
    // Counts go by the name posted, not by the event behind an alias.
    EXPECT_TRUE(theme.reports("audio fired slow_ending=1 slow_intro=1 theme=1"));
}

TEST(MusicFiles, AMissingOneStillEndsThePauseAndFadesTheMusicOut) {
    AudioFixture game;
    EXPECT_TRUE(game.audio.playMusic("d.ogg", true, 0, 5));
    game.audio.setMusicPaused(true);
    game.audio.setMusicPaused(true);
    // The fade is the 100 ms given to the call that fails, not the 5 ms "d" was started with. It
    // ends at frame 4410, so the 410 frames after the first 4000 still sound and the next 100 do
    // not.
    EXPECT_FALSE(game.audio.playMusic("gone.ogg", true, 0, 100));
    EXPECT_FALSE(game.audio.hasCurrentMusic());
    game.record(4000);
    EXPECT_FALSE(game.record(410).isSilent());
    EXPECT_TRUE(game.record(100).isSilent());
    game.audio.stopMusicFade(20);
    EXPECT_EQ(game.log, (LogLines{"[audio] music file d.ogg loop fade 0/5", "[audio] music paused",
                                  "[audio] missing file gone.ogg", "[audio] music stop fade 20"}));
}

TEST(MusicChanges, AreRefusedAfterNineInOneFrame) {
    Theme theme(kMinigameTheme);
    // No frame is mixed between the calls, so each replaced track is still fading and keeps its
    // place.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(theme.audio.playMusic("a.ogg", false, 10, 10));
    theme.takeLog();
    EXPECT_FALSE(theme.audio.playMusic("b.ogg", false, 10, 10));
    theme.audio.postEvent("theme");
    // The stop event logs its own line before it fails, and the music stays as it was.
    theme.audio.postEvent("stop");
    theme.audio.stopMusic(0);
    EXPECT_EQ(theme.log, (LogLines{"[audio] music file b.ogg not started", "[audio] theme -> music theme not started",
                                   "[audio] stop -> stop music",
                                   "[audio] stop -> stop music not done (too many tracks still fading)",
                                   "[audio] stop music not done (too many tracks still fading)"}));
    EXPECT_TRUE(theme.reports("audio music a.ogg stage=1/1"));

    theme.audio.update(0);
    EXPECT_TRUE(theme.audio.playMusic("b.ogg", false, 10, 10));
}

}  // namespace
}  // namespace kestrel::audio
