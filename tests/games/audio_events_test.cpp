/*
 * Guards the built-in sound table of the third game against accidental edits. It checks the totals
 * for each kind of event, the order of the entries, the file names and the aliases, all through
 * the same lookup that playback uses. The last test goes further and starts real music for each
 * alias with a loader that watches which files are requested.
 */
#include "games/orv3/audio_events.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio.h"
#include "support/audio/test_sounds.h"

namespace kestrel::audio {
namespace {

TEST(ThirdGameSounds, AreComplete) {
    const EventTable& table = builtinEventSpec();
    std::map<EventKind, int> kinds;
    int arrangements = 0;
    std::size_t placements = 0;
    for (const AudioEvent& event : table.events()) {
        // A kind that is not yet in the map starts at 0, so one that is missing from the expected
        // list fails the comparison too.
        ++kinds[event.kind];
        arrangements += event.hasArrangement ? 1 : 0;
        placements += event.clipPlacements.size();
    }

    // The counts add up to 137, the table size that the next test expects, and the 27 music events
    // match the 27 arrangements.
    const std::map<EventKind, int> expected = {
        {EventKind::oneshot, 56}, {EventKind::random, 1}, {EventKind::loop, 3},   {EventKind::environment, 25},
        {EventKind::music, 27},   {EventKind::stop, 5},   {EventKind::volume, 3}, {EventKind::pause, 2},
        {EventKind::direct, 6},   {EventKind::none, 9}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(arrangements, 27);
    EXPECT_EQ(placements, 66U);
    EXPECT_EQ(table.aliases().size(), 30U);
}

TEST(ThirdGameSounds, KeepTheirOrderForTheMergeWithTheGamesOwnList) {
    // The indices mark where runs begin and end: 60 to 84 are 25 entries, as many as there are
    // environment events, and 85 to 111 are 27, as many as the music. An entry added or moved
    // within the table shifts the names after it.
    const std::pair<std::size_t, const char*> cases[] = {{0, "award_fanfare"},
                                                         {59, "win_money"},
                                                         {60, "baghdad"},
                                                         {84, "zurich"},
                                                         {85, "O3 Gameplay 1"},
                                                         {111, "wellington_"},
                                                         {112, "ui_click"},
                                                         {125, "sfx/slot_accept.ogg"},
                                                         {131, "Stop_conveyor_belt_loop"},
                                                         {136, "Unpause"}};
    const std::vector<AudioEvent>& events = builtinEventSpec().events();
    // Has to stop the test on failure, because the loop below indexes up to 136 without a check of
    // its own.
    ASSERT_EQ(events.size(), 137U);
    for (const auto& [index, name] : cases) EXPECT_EQ(events[index].name, name) << index;

    // The alias resolves to the event `Kona_` and brings its own stage and fade times, so the
    // lookup result holds more than the event.
    const EventLookup kona = builtinEventSpec().find("kona_sting");
    ASSERT_NE(kona.event, nullptr);
    EXPECT_EQ(std::tuple(kona.event->name, kona.stage, kona.fadeInMs, kona.fadeOutMs),
              std::tuple("Kona_", 0, 2700, 1380));
    EXPECT_EQ(builtinEventSpec().find("sfx_typing_01").event->bus, Bus::direct);
}

TEST(ThirdGameSounds, KeepTheGamesOwnFileNames) {
    // Each row gives an event, the file name asked for and the name stored. `poitive_haggle.ogg`
    // has to keep its spelling, as a corrected name would no longer match. The same request can
    // differ by event: `footsteps.ogg` leads to `footsteps_2.ogg` for zurich but to itself for
    // market.
    const std::array<const char*, 3> cases[] = {{"positive_haggle", "poitive_haggle.ogg", "poitive_haggle.ogg"},
                                                {"market", "footsteps.ogg", "footsteps.ogg"},
                                                {"zurich", "footsteps.ogg", "footsteps_2.ogg"},
                                                {"belize_sting", "Ce_MapMELODICLAYER.ogg", "Ce_MapMELODICLAYER.ogg"},
                                                {"kona_sting", "Ce_MapMELODICLAYER.ogg", "Ce_MapMELODICLAYER (2).ogg"}};
    for (const auto& [event, file, stored] : cases) {
        const SoundFile* pair = builtinEventSpec().find(event).event->findFileRes(file);
        ASSERT_NE(pair, nullptr) << event;
        EXPECT_EQ(*pair, SoundFile{std::string("aurel/audio/") + stored}) << event;
    }
}

TEST(ThirdGameSounds, EveryAliasStartsMusicFromTheFilesOfItsEvent) {
    for (const EventAlias& alias : builtinEventSpec().aliases()) {
        SCOPED_TRACE(alias.name);
        const AudioEvent* event = builtinEventSpec().find(alias.name).event;
        ASSERT_NE(event, nullptr);
        // Stands in for the file loader and returns the same short sound for each path. A path
        // that the event does not list gives a count of 0, and one listed twice gives 2; both
        // fail.
        const auto load = [&](const std::string& path) {
            EXPECT_EQ(std::ranges::count(event->fileRes, path, &SoundFile::path), 1) << path;
            return test::loadTestSound("d.ogg");
        };
        // A new player for each alias, so that music left over from the previous one cannot
        // satisfy the check below.
        Audio audio(load, builtinEventSpec(), {}, 1);
        audio.postEvent(alias.name);
        EXPECT_TRUE(audio.hasCurrentMusic());
    }
}

}  // namespace
}  // namespace kestrel::audio
