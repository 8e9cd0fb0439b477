#include "audio/decoder.h"

#include <gtest/gtest.h>

#include "support/audio/test_sounds.h"

/// stb_vorbis loses its scratch memory when it gives up on a damaged header.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:setup_temp_malloc";
}

namespace kestrel::audio {
namespace {

using test::loadTestSound;
using Samples = std::vector<std::int16_t>;

/// Up to `limit` frames of a stream.
std::vector<StereoFrame> read(MusicStream& stream, std::size_t limit = 100000) {
    std::vector<StereoFrame> frames(limit);
    frames.resize(stream.readFrames(frames));
    return frames;
}

TEST(Resampling, InterpolatesAndRoundsHalvesAwayFromZero) {
    const std::pair<SoundClip, Samples> cases[] = {
        {{1, 22050, {0, 3, -6, 100}}, {0, 2, 3, -2, -6, 47, 100, 100}},
        {{2, 11025, {0, 400, 40, 0}}, {0, 400, 10, 300, 20, 200, 30, 100, 40, 0, 40, 0, 40, 0, 40, 0}},
        {{1, 88200, {1, 2, 3, 4, 5}}, {1, 3, 5}},
        {{1, 96000, {7}}, {7}},
        {{1, 22050, {-32768, 32767}}, {-32768, -1, 32767, 32767}}};
    for (const auto& [clip, expected] : cases) EXPECT_EQ(resample(clip).samples, expected) << clip.rate;
}

TEST(Streams, GiveWhatTheWholeFileDecodesTo) {
    for (const char* name : {"mono_44100.ogg", "stereo_44100.ogg", "mono_22050.ogg", "stereo_48000.ogg"}) {
        SCOPED_TRACE(name);
        const Bytes file = *loadTestSound(name);
        const auto clip = decodeOgg(file);
        const auto stream = MusicStream::open(file);
        ASSERT_TRUE(clip && stream);
        ASSERT_EQ(clip->frames(), 22050U);
        EXPECT_EQ(stream->frames(), 22050U);

        const std::vector<StereoFrame> frames = read(*stream);
        ASSERT_NEAR(static_cast<double>(frames.size()), 22050, 1);
        const auto channels = static_cast<std::size_t>(clip->channels);
        for (std::size_t i = 0; i < std::min<std::size_t>(frames.size(), 22050); ++i) {
            // A stream truncates where a clip rounds.
            ASSERT_NEAR(frames[i].left, clip->samples[i * channels], 1) << i;
            ASSERT_NEAR(frames[i].right, clip->samples[(i + 1) * channels - 1], 1) << i;
        }
    }
}

TEST(Streams, RewindToTheirFirstFrameFromAnywhere) {
    for (const char* name : {"stereo_44100.ogg", "mono_22050.ogg", "noise.ogg"}) {
        const Bytes file = *loadTestSound(name);
        const auto stream = MusicStream::open(file);
        const std::vector<StereoFrame> whole = read(*stream);
        for (const std::size_t played : {0, 1, 1500, 9000}) {
            ASSERT_TRUE(stream->rewind());
            read(*stream, played);
            ASSERT_TRUE(stream->rewind());
            EXPECT_TRUE(read(*stream) == whole) << name << " after " << played;
        }
    }
}

TEST(Streams, KeepTimeWhenSilent) {
    const Bytes file = *loadTestSound("stereo_48000.ogg");
    const auto stream = MusicStream::open(file);
    stream->setSilent(true);
    EXPECT_TRUE(read(*stream) == std::vector<StereoFrame>(22050));
    StereoFrame frame;
    EXPECT_FALSE(stream->readFrame(frame));
    EXPECT_TRUE(stream->rewind() && stream->readFrame(frame));
}

/// Whether either way of decoding gets any sound out of the bytes.
bool givesSound(const Bytes& file) {
    const auto clip = decodeOgg(file);
    const auto stream = MusicStream::open(file);
    return (stream && !read(*stream, 5000).empty()) || clip;
}

TEST(DamagedSounds, AreRefusedOrPlayedWithoutACrash) {
    const Bytes whole = *loadTestSound("e.ogg");
    int refused = 0;
    int played = 0;
    // The first headers, where every byte is a count or a length, are gone through in full.
    for (std::size_t at = 0; at < whole.size(); at += at < 200 ? 1 : 101) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at));
        ++(givesSound(cut) ? played : refused);
        Bytes changed = whole;
        changed[at] ^= 0xFF;
        ++(givesSound(changed) ? played : refused);
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace kestrel::audio
