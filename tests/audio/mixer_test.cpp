/*
 * Drives the mixer directly with clips made in memory, so that expected samples can be worked out
 * by hand. Making a Recording from a mixer takes that many frames out of it, which moves voices,
 * fades and tracks on; the next Recording carries on from there. Clips and tracks are passed by
 * address, so the tests keep them alive for as long as they play.
 */
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "audio/music_track.h"
#include "support/audio/recording.h"

namespace kestrel::audio {
namespace {

using test::Recording;

/// Half of full scale throughout, so that the mix shows the gain.
SoundClip steadyClip(std::size_t frames) {
    // 16384 is half of 32768, so a sample of 0.5 in the mix means a gain of 1.
    return {1, kSampleRate, std::vector<std::int16_t>(frames, 16384)};
}

/// No two samples are alike, so that the mix shows the position.
SoundClip risingClip(int channels, std::size_t frames) {
    SoundClip clip{channels, kSampleRate, std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels))};
    // A stereo frame k holds 2k+1 on the left and 2k+2 on the right. The values must stay within
    // 16 bits, so frames times channels may not pass 32767.
    std::iota(clip.samples.begin(), clip.samples.end(), std::int16_t{1});
    return clip;
}

MusicTrack loopOf(const SoundClip& clip) {
    // The track holds the clip's address, not a copy, so the clip must outlive it.
    return {.sections = {{.layers = {{&clip}}, .loop = true}}};
}

TEST(Mixer, PlaysAndLoopsClipsAtTheProductOfTheirGains) {
    const SoundClip mono = risingClip(1, 900);
    const SoundClip stereo = risingClip(2, 333);
    Mixer mixer;
    mixer.setBusGain(Bus::env, 0.5f);
    mixer.setMasterGain(0.5f);
    const int once = mixer.play(&mono, {});
    const int looping = mixer.play(&stereo, {.bus = Bus::env, .loop = true, .volume = 3});

    // The stereo loop has a gain of 3 * 0.5 * 0.5 = 0.75, while the mono clip has only the
    // master's 0.5. In 2000 frames the 900 of the mono clip run out and the 333 of the stereo one
    // wrap six times.
    const Recording expected = Recording(2000).add(mono, 0, 0, 0.5f).add(stereo, 0, 2000, 0.75f);
    EXPECT_EQ(firstDifference(Recording(mixer, 2000), expected, 0), -1);
    EXPECT_FALSE(mixer.voicePlays(once, &mono));
    EXPECT_TRUE(mixer.voicePlays(looping, &stereo));
}

TEST(Mixer, ClampsTheSum) {
    const SoundClip clip{2, kSampleRate, {30000, -30000}};
    Mixer mixer;
    mixer.play(&clip, {});
    mixer.play(&clip, {});
    // The sums are 60000 and -60000, beyond what 16 bits hold, and come out as full scale.
    EXPECT_EQ(Recording(mixer, 1).samples, (std::vector<float>{1, -1}));
}

TEST(Mixer, FadesAVoiceInAndOutFromWhereItIs) {
    const SoundClip clip = steadyClip(100);
    Mixer mixer;
    mixer.play(&clip, {.loop = true, .tag = 7, .fadeInMs = 100});
    const Recording in(mixer, 2205);
    EXPECT_EQ(in.at(0), 0);
    // 100 ms are 4410 frames, so frame 882 is a fifth of the way up.
    EXPECT_NEAR(in.at(882), 0.5 * 0.2, 1e-4);

    // No voice has tag 8, so this must change nothing. The second call catches the voice halfway
    // up, at 0.25, and takes it down from there in 1 ms, about 44 frames. After 43 of them it
    // still counts as playing; one more ends it.
    mixer.stopTag(8, 0);
    mixer.stopTag(7, 1);
    const Recording out(mixer, 43);
    EXPECT_NEAR(out.at(0), 0.25, 1e-4);
    EXPECT_NEAR(out.at(22), 0.125, 1e-4);
    EXPECT_TRUE(mixer.tagPlaying(7));
    EXPECT_GT(Recording(mixer, 1).at(0), 0);
    EXPECT_FALSE(mixer.tagPlaying(7));
}

TEST(Mixer, GivesTheSameSamplesHoweverTheFramesAreAskedFor) {
    const SoundClip mono = risingClip(1, 777);
    const SoundClip stereo = risingClip(2, 300);
    const auto play = [&](std::size_t chunk) {
        Mixer mixer;
        MusicTrack old = loopOf(stereo);
        // The second section ends at 1600 and the track repeats every 1700 frames, so section
        // starts, a gap, wraps and fades all fall inside the larger chunks.
        MusicTrack track{.sections = {{.layers = {{&mono}, {&stereo}}, .start = 5, .volume = 0.3f},
                                      {.layers = {{&stereo}}, .loop = true, .start = 600, .length = 1000}},
                         .loopPeriod = 1700};
        mixer.startTrack(&old, 0, 0);
        mixer.startTrack(&track, 30, 50);
        mixer.play(&mono, {.loop = true, .volume = 0.7f, .fadeInMs = 40});
        mixer.play(&stereo, {.loop = true, .tag = 1});
        mixer.stopTag(1, 25);
        return Recording(mixer, 5000, chunk);
    };
    const Recording frameByFrame = play(1);
    // Guards the comparison: silent mixes would match each other as well.
    ASSERT_FALSE(frameByFrame.isSilent());
    for (const std::size_t chunk : {7, 512, 2048, 5000}) {
        EXPECT_EQ(firstDifference(play(chunk), frameByFrame, 0), -1) << chunk;
    }
}

TEST(Mixer, RefusesAnEmptyClipAndASixtyFifthVoice) {
    const SoundClip clip = steadyClip(10);
    const SoundClip empty = steadyClip(0);
    Mixer mixer;
    EXPECT_EQ(mixer.play(&empty, {}), -1);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(mixer.play(&clip, {}), i);
    EXPECT_EQ(mixer.play(&clip, {}), -1);
    // Only the voice turned away for lack of room counts as dropped, not the empty clip.
    EXPECT_EQ(mixer.dropped(), 1U);

    // Voice numbers run from 0 to 63, so 64 is out of range and is ignored.
    mixer.stopVoice(64);
    mixer.stopVoice(20);
    EXPECT_EQ(mixer.play(&clip, {}), 20);
    // Generations count starts across the whole mixer: 64 voices began before this one. An index
    // out of range reads as 0.
    EXPECT_EQ(mixer.voiceGeneration(20), 65U);
    EXPECT_EQ(mixer.voiceGeneration(64), 0U);
}

TEST(MixerTracks, CrossFadeInStraightLines) {
    const SoundClip onLeft{2, kSampleRate, {16384, 0}};
    const SoundClip onRight{2, kSampleRate, {0, 16384}};
    MusicTrack first = loopOf(onLeft);
    MusicTrack second = loopOf(onRight);
    Mixer mixer;
    mixer.startTrack(&first, 0, 0);
    mixer.startTrack(&second, 100, 50);

    const Recording mix(mixer, 5000);
    // Each track sounds on one side only, so both fades can be read from one mix: the old one
    // falls over 50 ms (2205 frames) while the new one rises over 100 ms (4410 frames).
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        const auto frame = static_cast<double>(i);
        ASSERT_NEAR(mix.at(i, Recording::kLeft), 0.5 * std::max(0.0, 1 - frame / 2205), 5e-5) << i;
        ASSERT_NEAR(mix.at(i, Recording::kRight), 0.5 * std::min(1.0, frame / 4410), 5e-5) << i;
    }
    std::array<MusicTrack*, 8> finished{};
    EXPECT_EQ(mixer.takeFinishedTracks(finished), 1U);
    EXPECT_EQ(finished[0], &first);
}

TEST(MixerTracks, AMalformedOneLeavesTheMusicAlone) {
    const SoundClip clip = steadyClip(10);
    const SoundClip empty = steadyClip(0);
    MusicTrack playing = loopOf(clip);
    Mixer mixer;
    ASSERT_TRUE(mixer.startTrack(&playing, 0, 0));

    // No layers, a layer without a clip, an empty clip behind a good one, and ten layers, which is
    // too many.
    const std::vector<TrackLayer> cases[] = {
        {}, {TrackLayer{}}, {{&clip}, {&empty}}, std::vector(10, TrackLayer{&clip})};
    for (const auto& layers : cases) {
        MusicTrack track{.sections = {{.layers = layers}}};
        EXPECT_FALSE(mixer.startTrack(&track, 0, 0)) << layers.size();
    }
    MusicTrack noSections;
    EXPECT_FALSE(mixer.startTrack(&noSections, 0, 0));
    // A track that is already playing cannot be started a second time.
    EXPECT_FALSE(mixer.startTrack(&playing, 0, 0));
    EXPECT_EQ(Recording(mixer, 1).at(0), 0.5f);
}

TEST(MixerTracks, CountTheirStagesByDistinctStarts) {
    const SoundClip clip = steadyClip(1000);
    MusicTrack track;
    for (const std::uint64_t start : {10, 100, 100, 500}) {
        track.sections.push_back({.layers = {{&clip}}, .start = start});
    }
    Mixer mixer;
    mixer.startTrack(&track, 0, 0);

    // The frame counts add up to positions 0, 99, 100 and 500. A stage is reached as soon as its
    // start is, and the first counts from the outset although its section begins at frame 10.
    const std::pair<std::size_t, int> steps[] = {{0, 1}, {99, 1}, {1, 2}, {400, 3}};
    for (const auto& [frames, reached] : steps) {
        const Recording passed(mixer, frames);
        EXPECT_EQ(mixer.trackStage(track).reached, reached);
        EXPECT_EQ(mixer.trackStage(track).count, 3);
    }
}

TEST(MixerLocking, NestsWithoutLockingTwiceAndMixesWithoutTheLock) {
    struct TracingLock : MixerLock {
        void lock() override { trace += '('; }
        void unlock() override { trace += ')'; }
        std::string trace;
    } lock;
    Mixer mixer;
    mixer.setLock(&lock);
    mixer.setMasterGain(1);
    {
        const Mixer::Guard guard(mixer);
        mixer.stopTag(1, 0);
        lock.trace += '-';
    }
    const Recording passed(mixer, 10);
    // The first pair is setMasterGain. The guard then takes the lock once, stopTag inside it adds
    // nothing, and the recording leaves no trace at all.
    EXPECT_EQ(lock.trace, "()(-)");
}

}  // namespace
}  // namespace kestrel::audio
