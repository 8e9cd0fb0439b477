/*
 * Checks which music track plays as scripts ask for states and as tracks run out. A request goes
 * through setState(), which may start a track at once or leave it to the next update(), and
 * update() moves on when a track has ended. The tests drive both through Director, whose simulated
 * clock and short tone let many tracks pass in a second or two, and they read the order of tracks
 * from the audio log. Sound names are checked at the end by themselves.
 */
#include "games/orv2/music_director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/audio.h"
#include "audio/event_table.h"
#include "games/orv2/sound_path.h"
#include "support/audio/test_sounds.h"

namespace kestrel::test {
namespace {

using game::orv2::MusicDirector;
using State = MusicDirector::State;
using testing::HasSubstr;

/// Every track is the 68 ms tone "a.ogg", except those named missing.
struct Director {
    // The loader answers with no data for a path named missing, which is how a test makes a track
    // fail to start.
    explicit Director(std::set<std::string> missingTracks = {})
        : missing(std::move(missingTracks)),
          audio(
              [this](const std::string& path) -> std::optional<Bytes> {
                  if (missing.contains(path)) return std::nullopt;
                  return loadTestSound("a.ogg");
              },
              events, [this](const std::string& line) { log.push_back(line); }, 1) {}

    void set(const std::string& state, const std::string& track = {}) { director.setState(audio, state, track); }
    /// Frames of 10 ms, each mixing and then updating the director as the world does.
    void run(double ms) {
        // The clock moves in whole frames, so run(10) is exactly one. Audio is mixed first, so the
        // director decides on what that mix has left playing.
        for (double end = nowMs + ms; nowMs < end;) {
            nowMs += 10;
            audio.update(nowMs);
            director.update(audio);
        }
    }
    std::vector<std::string> started() {
        std::vector<std::string> tracks;
        for (const std::string& line : log) {
            // The prefix is 19 characters long, and the track's path runs from there to the next
            // space.
            if (line.starts_with("[audio] music file ")) tracks.push_back(line.substr(19, line.find(' ', 19) - 19));
        }
        return tracks;
    }
    int linesWith(std::string_view part) const {
        return static_cast<int>(
            std::ranges::count_if(log, [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // The callbacks given to the audio use these two members. Declared before it, they are built
    // earlier and destroyed later than the audio.
    std::set<std::string> missing;
    std::vector<std::string> log;
    audio::EventTable events{audio::EventSpec{}};
    audio::Audio audio;
    MusicDirector director;
    double nowMs = 0;
};

TEST(MusicDirector, RotatesGameplayTracksWithoutRepeatingOne) {
    Director music;
    music.set("normal");
    EXPECT_EQ(music.director.state(), State::kRotationRequested);
    // A plain "normal" is only a request; the first track starts in a later update.
    EXPECT_TRUE(music.started().empty());
    // At 68 ms a track, 2000 ms has room for more than 25 starts, enough for all three tracks to
    // turn up.
    music.run(2000);
    const auto tracks = music.started();
    ASSERT_GT(tracks.size(), 10u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_THAT(tracks[i], testing::AnyOf("music/gameplay1.ogg", "music/gameplay2.ogg", "music/gameplay3.ogg"));
        if (i > 0) {
            EXPECT_NE(tracks[i], tracks[i - 1]) << i;
        }
        seen.insert(tracks[i]);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(music.director.state(), State::kGameplayTrack);

    music.log.clear();
    music.set("normal");
    // The two spaces stand around the empty track name.
    EXPECT_EQ(music.log, std::vector<std::string>{"[audio] music state 'normal'  ignored (already set)"});
}

TEST(MusicDirector, PlaysANamedTrackOnceButLoopsTheFourthGameplayTrack) {
    Director music;
    music.set("normal", "music/theme.ogg");
    EXPECT_EQ(music.director.state(), State::kNamedTrack);
    EXPECT_EQ(music.director.current(), "music/theme.ogg");
    music.set("normal", "music/theme.ogg");
    EXPECT_EQ(music.linesWith("music state 'normal' music/theme.ogg ignored (already set)"), 1);
    // The theme ends after 68 ms and does not repeat; the rotation takes over within the 200 ms.
    music.run(200);
    EXPECT_EQ(music.started().front(), "music/theme.ogg");
    EXPECT_THAT(music.started().at(1), HasSubstr("music/gameplay"));
    EXPECT_EQ(music.director.state(), State::kGameplayTrack);

    music.log.clear();
    music.set("normal", "music/gameplay4.ogg");
    // The time would fit about 14 plays of the tone, so a single start line shows that the track
    // loops without being started anew.
    music.run(1000);
    EXPECT_EQ(music.started(), std::vector<std::string>{"music/gameplay4.ogg"});
    EXPECT_EQ(music.linesWith("music file music/gameplay4.ogg loop"), 1);
    EXPECT_EQ(music.director.state(), State::kGameplay4Loop);
}

TEST(MusicDirector, GoesSilentAfterANamedTrackUnlessNormalIsAskedFirst) {
    Director music;
    music.set("normal", "music/theme.ogg");
    music.set("silent");
    // The theme goes on playing and the request is logged as ignored, yet it is remembered: when
    // the track ends, silence follows in place of the rotation.
    EXPECT_TRUE(music.director.silenceAfterTrack());
    EXPECT_EQ(music.linesWith("music state 'silent'  ignored (already set)"), 1);
    music.run(300);
    EXPECT_EQ(music.director.state(), State::kSilent);
    EXPECT_EQ(music.started(), std::vector<std::string>{"music/theme.ogg"});

    Director cancelled;
    cancelled.set("normal", "music/theme.ogg");
    cancelled.set("silent");
    // Asking for "normal" without a track takes back the remembered silence but does not cut the
    // theme short.
    cancelled.set("normal");
    EXPECT_FALSE(cancelled.director.silenceAfterTrack());
    cancelled.run(300);
    EXPECT_EQ(cancelled.director.state(), State::kGameplayTrack);
}

TEST(MusicDirector, LoopsTheMinigameTracksUntilSilenceFadesThemOut) {
    Director music;
    music.set("factory_wait");
    music.set("factory_wait");
    EXPECT_EQ(music.linesWith("music state 'factory_wait'  ignored (already set)"), 1);
    music.run(500);
    EXPECT_EQ(music.started(), std::vector<std::string>{"music/minigame_wait.ogg"});
    music.set("silent");
    EXPECT_EQ(music.linesWith("[audio] music state silent"), 1);
    // A loop has no end to wait for, so silence takes effect at once and clears the current track.
    EXPECT_EQ(music.director.state(), State::kSilent);
    EXPECT_EQ(music.director.current(), "");
    music.set("silent");
    EXPECT_EQ(music.linesWith("music state 'silent'  ignored (already set)"), 1);

    // The empty state starts the minigame loop inside the call, with no frame run before the
    // check.
    music.set("");
    EXPECT_EQ(music.director.state(), State::kMinigameLoop);
    EXPECT_EQ(music.started().back(), "music/minigame.ogg");
}

TEST(MusicDirector, ReportsAnUnknownStateOnceAndLiftsAPauseForEveryState) {
    Director music;
    music.set("normal", "music/theme.ogg");
    for (const char* state : {"party", "party", "disco"}) {
        music.audio.setMusicPaused(true);
        music.set(state);
    }
    EXPECT_EQ(music.linesWith("[audio] unknown music state 'party'"), 1);
    EXPECT_EQ(music.linesWith("[audio] unknown music state 'disco'"), 1);
    EXPECT_EQ(music.linesWith("[audio] music resumed"), 0);
    // Each pause was lifted without a line, so a new one is logged again.
    music.log.clear();
    music.audio.setMusicPaused(true);
    EXPECT_EQ(music.linesWith("[audio] music paused"), 1);
    // Unknown states leave the director's own state as it was.
    EXPECT_EQ(music.director.state(), State::kNamedTrack);
}

TEST(MusicDirector, FallsBackWhenATrackCannotStart) {
    Director music({"music/theme.ogg", "music/gameplay4.ogg"});
    music.set("normal", "music/gameplay4.ogg");
    // A missing fourth track fails inside the call and leaves no state. The missing theme still
    // counts as the named track until the next frame, when the rotation replaces it.
    EXPECT_EQ(music.director.state(), State::kNone);
    music.set("normal", "music/theme.ogg");
    EXPECT_EQ(music.director.state(), State::kNamedTrack);
    music.run(10);
    EXPECT_EQ(music.director.state(), State::kGameplayTrack);
}

TEST(Orv2SoundPath, PutsBareNamesInSfxAndAddsOgg) {
    const std::pair<std::string, std::string> cases[] = {
        {"click", "sfx/click.ogg"},
        {"click.wav", "sfx/click.wav"},
        {"music/theme", "music/theme.ogg"},
        {"a.b/c", "a.b/c.ogg"},
        {"", ""},
        {"sfx/farm_loop.ogg", "sfx/farm_loop.ogg"},
    };
    // A name without a slash goes to sfx/. Only a dot after the last slash counts as an extension,
    // so "a.b/c" still gets .ogg, and an empty name stays empty.
    for (const auto& [name, path] : cases) EXPECT_EQ(script::orv2SoundPath(name), path) << name;
}

}  // namespace
}  // namespace kestrel::test
