/*
 * Posts events to the audio engine and compares what it logs, or the samples it mixes, with what
 * the event rows ask for. Two kinds of time are at work: recording takes frames out of the mix and
 * so moves voices and fades on, while update tells the engine the time in milliseconds, by which
 * sweeteners fall due. State carries over from one post to the next within a test, so the order of
 * the posts is part of what is checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/audio/audio_fixture.h"

namespace kestrel::audio {
namespace {

using test::AudioFixture;
using test::LogLines;
using test::Recording;

// Unnamed fields run name, kind, bus, volume, files. "town" has sweeteners but no files, so it is
// silent until the first sweetener falls due.
constexpr EventSpec::Event kEvents[] = {
    {"click", EventKind::oneshot, Bus::sfx, 1, "a.ogg"},
    {"broken", EventKind::oneshot, Bus::sfx, 1, "gone.ogg"},
    {"fileless", EventKind::oneshot},
    {"one", EventKind::random, Bus::sfx, 1, "a.ogg"},
    {"many", EventKind::random, Bus::sfx, 1, "a.ogg;b.ogg;c.ogg"},
    {.name = "Stop_hum", .kind = EventKind::stop, .stopTarget = "hum"},
    {.name = "hum", .kind = EventKind::loop, .files = "d.ogg"},
    {.name = "engine", .kind = EventKind::loop, .files = "mono_44100.ogg", .fadeInMs = 200, .fadeOutMs = 100},
    {.name = "Stop_engine", .kind = EventKind::stop, .stopTarget = "engine"},
    {.name = "town",
     .kind = EventKind::environment,
     .volume = 0.5f,
     .sweeteners = "a.ogg;b.ogg",
     .sweetenerMinMs = 1000,
     .sweetenerMaxMs = 3000,
     .volumeVariance = 0.4f},
    {.name = "sea", .kind = EventKind::environment, .files = "d.ogg;a.ogg", .fadeOutMs = 100},
    {.name = "hush", .kind = EventKind::stop, .stopTarget = "@Environments"},
    {"bang", EventKind::direct, Bus::direct, 1, "sfx/a.ogg"},
    {"odd", EventKind::unknownEffect},
    {"level", EventKind::volume},
    {"Pause", EventKind::pause},
    {"Unpause", EventKind::pause}};

class Events : public testing::Test, public AudioFixture {
protected:
    Events() : AudioFixture({.events = kEvents}) {}

    /// The level of the next tenth of a second, as a fraction of a tone's own.
    double gainAt(double hertz) { return record(4410).levelAt(hertz) / test::kTonePeak; }
};

TEST_F(Events, LogWhatTheyDoAndTheirFaultsOnce) {
    // The steps build on each other. Nothing is recorded in between, so "one" finds its only child
    // still sounding the second time. An unknown name, an unknown effect and a missing file are
    // reported once, but "broken" still logs its own line on each post.
    const std::pair<const char*, LogLines> steps[] = {
        {"click", {"[audio] click -> oneshot a.ogg"}},
        {"Click", {"[audio] unknown event Click"}},
        {"Click", {}},
        {"odd", {"[audio] odd -> effect unknown, silent"}},
        {"odd", {}},
        {"broken", {"[audio] broken -> oneshot gone.ogg", "[audio] missing file aurel/audio/gone.ogg"}},
        {"broken", {"[audio] broken -> oneshot gone.ogg"}},
        {"fileless", {}},
        {"level", {}},
        {"one", {"[audio] one -> random a.ogg"}},
        {"one", {"[audio] one -> random: every child is still playing"}},
        {"hum", {"[audio] hum -> loop d.ogg"}},
        {"Stop_hum", {"[audio] Stop_hum -> stop hum"}},
        {"sea", {"[audio] sea -> environment d.ogg;a.ogg"}},
        {"sea", {"[audio] sea -> environment ignored (already playing)"}},
        {"hush", {"[audio] hush -> stop environments"}},
        {"bang", {"[audio] bang -> direct sfx/a.ogg"}},
        {"Pause", {"[audio] Pause -> pause"}},
        {"Unpause", {"[audio] Unpause -> unpause"}}};
    for (const auto& [name, lines] : steps) {
        audio.postEvent(name);
        // Taking the log also empties it, so each step is compared with its own lines only.
        EXPECT_EQ(takeLog(), lines);
    }
    // Refused or ignored posts are not counted: "one" and "sea" were posted twice and stand at 1.
    // The direct event is counted under its file, not its name.
    EXPECT_TRUE(reports("audio fired broken=2 click=1 hum=1 one=1 sea=1 sfx/a.ogg=1")) << audio.describe();
}

TEST(Oneshots, OverlapUnlessTheyRestart) {
    for (const bool restarts : {false, true}) {
        AudioFixture game(EventTable(std::vector<AudioEvent>{
            {.name = "x", .kind = EventKind::oneshot, .files = {"a.ogg"}, .restarts = restarts}}));
        game.audio.postEvent("x");
        game.audio.postEvent("x");
        // Two posts at the same frame overlap into one clip at double gain, while a restart leaves
        // a single copy.
        const Recording expected = Recording(4000).add(game.clip("a.ogg"), 0, 0, restarts ? 1 : 2);
        EXPECT_EQ(firstDifference(game.record(4000), expected), -1) << restarts;
    }
}

TEST_F(Events, ALoopStartsOverWhenPostedAgainAndStopsAtOnceWithoutAFade) {
    audio.postEvent("hum");
    record(500);
    audio.postEvent("hum");
    // The expected mix starts at the clip's first frame although 500 frames had already played, so
    // the second post rewinds the loop instead of adding a voice. The tone is 2000 frames long, so
    // 5000 frames also cover two wraps.
    EXPECT_EQ(firstDifference(record(5000), Recording(5000).add(clip("d.ogg"), 0, 5000)), -1);
    audio.postEvent("Stop_hum");
    EXPECT_TRUE(record(100).isSilent());
}

TEST_F(Events, ALoopFadesInAndOutOverItsOwnTimes) {
    audio.postEvent("engine");
    // Each value is the mean gain over a tenth of a second. A fade of 200 ms rises from 0 to 0.5
    // in the first tenth and from 0.5 to 1 in the second, which gives 0.25 and 0.75. The fade out
    // of 100 ms averages 0.5.
    for (const double gain : {0.25, 0.75, 1.0}) EXPECT_NEAR(gainAt(440), gain, 0.04);
    audio.postEvent("Stop_engine");
    EXPECT_NEAR(gainAt(440), 0.5, 0.04);
    EXPECT_TRUE(record(100).isSilent());
}

TEST(RandomEvents, NeverRepeatAChildAndFollowTheSeed) {
    const auto picks = [](std::uint32_t seed) {
        AudioFixture game({.events = kEvents}, seed);
        for (int i = 0; i < 30; ++i) {
            // A second between posts outlasts the longest tone, 7000 frames or about 159 ms, so no
            // post is refused for want of a free child. A refusal would add a fourth distinct line
            // to the three counted below.
            game.audio.update(i * 1000);
            game.audio.postEvent("many");
        }
        return game.log;
    };
    const LogLines lines = picks(5);
    EXPECT_EQ(std::set(lines.begin(), lines.end()).size(), 3U);
    EXPECT_EQ(std::ranges::adjacent_find(lines), lines.end());
    EXPECT_EQ(picks(5), lines);
    EXPECT_NE(picks(6), lines);
}

TEST_F(Events, ARandomEventPassesOverChildrenThatStillSound) {
    // Three posts use up the three children, whatever their order, and the fourth finds none free.
    for (int i = 0; i < 4; ++i) audio.postEvent("many");
    EXPECT_EQ(log.back(), "[audio] many -> random: every child is still playing");
    const Recording expected = Recording(7000).add(clip("a.ogg"), 0).add(clip("b.ogg"), 0).add(clip("c.ogg"), 0);
    EXPECT_EQ(firstDifference(record(7000), expected), -1);
}

TEST_F(Events, SweetenersComeAtRandomTimesAndVolumes) {
    // The twin starts from the same default seed, so its random numbers are the ones the engine is
    // about to draw.
    AudioFixture twin;
    audio.setSelfClocked(false);
    audio.update(0);
    audio.postEvent("town");
    double dueMs = 0;
    for (int i = 0; i < 6; ++i) {
        // The draws must stay in the engine's order: delay, file, volume. A draw of 0.5 gives a
        // delay of 2000 ms, the second file, and a volume of 0.5 * (1 - 0.2) = 0.4. Delays add up
        // from one due time to the next, not from the update that noticed it.
        dueMs += 1000 + 2000 * twin.audio.nextRandom();
        const std::string file = twin.audio.nextRandom() < 0.5 ? "a.ogg" : "b.ogg";
        const auto volume = static_cast<float>(0.5 * (1 - 0.4 * twin.audio.nextRandom()));
        takeLog();
        audio.update(dueMs - 0.01);
        EXPECT_EQ(log, LogLines{});
        audio.update(dueMs + 0.01);
        EXPECT_EQ(log, LogLines{"[audio] town -> sweetener " + file});
        // Recording 5000 frames lets the longer of the two files run out, so nothing of it spills
        // into the next round.
        EXPECT_EQ(firstDifference(record(5000), Recording(5000).add(clip(file), 0, 0, volume)), -1);
    }
}

TEST_F(Events, SweetenersCountPlayTimeOnlyAndCatchUp) {
    audio.setSelfClocked(false);
    audio.update(0);
    audio.postEvent("town");
    takeLog();
    // Ten seconds pass in a paused game and ten more in the background, and neither may bring a
    // sweetener nearer. The clock then returns to 0 for the real count.
    audio.setGamePaused(true);
    audio.update(10000);
    audio.setGamePaused(false);
    audio.setForeground(false);
    audio.update(20000);
    audio.setForeground(true);
    audio.update(0);
    EXPECT_EQ(log, LogLines{});

    audio.update(12000);
    // Gaps are at most 3000 ms, so 12 seconds of play hold at least four sweeteners, and a single
    // update delivers them all.
    EXPECT_GE(takeLog().size(), 4U);
    audio.postEvent("hush");
    audio.update(50000);
    EXPECT_EQ(log, LogLines{"[audio] hush -> stop environments"});
}

TEST_F(Events, TheAmbientLoopAndTheEnvironmentFadeEachOtherOut) {
    audio.postEvent("sea");
    audio.setAmbient("mono_44100.ogg");
    EXPECT_TRUE(reports("audio env mono_44100.ogg"));
    // The means over each tenth of a 300 ms fade are 1/6, 1/2 and 5/6. The same fade runs
    // backwards when "town" takes over below.
    for (const double gain : {1 / 6.0, 0.5, 5 / 6.0}) EXPECT_NEAR(gainAt(440), gain, 0.04);
    audio.setGamePaused(true);
    EXPECT_NEAR(gainAt(440), 1, 0.04);
    audio.setGamePaused(false);
    EXPECT_NEAR(gainAt(1100), 0, 0.04);

    audio.postEvent("town");
    EXPECT_TRUE(reports("audio env town"));
    for (const double gain : {5 / 6.0, 0.5, 1 / 6.0}) EXPECT_NEAR(gainAt(440), gain, 0.04);
    EXPECT_TRUE(record(100).isSilent());
}

TEST_F(Events, TheAmbientLoopLogsItsChanges) {
    // An empty name stops the loop, and logs only if one was playing. Asking again for the missing
    // file adds no line.
    for (const char* name : {"", "a.ogg", "a.ogg", "", "", "gone.ogg", "gone.ogg"}) audio.setAmbient(name);
    EXPECT_EQ(log, (LogLines{"[audio] ambient a.ogg", "[audio] ambient a.ogg ignored (already playing)",
                             "[audio] ambient stop", "[audio] missing file gone.ogg",
                             "[audio] ambient gone.ogg not started"}));
}

}  // namespace
}  // namespace kestrel::audio
