#include "audio/decoder.h"

#include <gtest/gtest.h>

#include <tuple>

#include "support/audio/test_sounds.h"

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

// A worker that is told to stop gives up its file rather than finish it; the same call unstopped decodes it whole.
TEST(Decoding, GivesNothingOnceAskedToStop) {
    const auto stopped = std::make_unique<std::stop_source>();
    stopped->request_stop();
    for (const char* name : {"mono_44100.ogg", "mono_22050.ogg", "stereo_48000.ogg"}) {
        SCOPED_TRACE(name);
        const Bytes file = *loadTestSound(name);
        DecodeError error = DecodeError::kNone;
        EXPECT_EQ(decodeOgg(file, &error, stopped->get_token()), nullptr);
        EXPECT_EQ(error, DecodeError::kStopped);
        const auto clip = decodeOgg(file, &error, std::make_unique<std::stop_source>()->get_token());
        ASSERT_TRUE(clip);
        EXPECT_EQ(error, DecodeError::kNone);
        EXPECT_EQ(clip->frames(), 22050U);
    }
    EXPECT_TRUE(resample({1, 22050, {0, 3, -6, 100}}, stopped->get_token()).samples.empty());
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

// A chained file, of streams one after the other, plays its first stream, and its stated length must be that
// stream's. The later streams take more than the last 64 KiB, where the decoder looks for the file's last page.
TEST(Streams, OfAChainedFileStateWhatTheyPlay) {
    for (const auto& [first, later] :
         {std::pair{"mono_44100.ogg", "stereo_48000.ogg"}, std::pair{"stereo_48000.ogg", "mono_22050.ogg"},
          std::pair{"a.ogg", "noise.ogg"}}) {
        SCOPED_TRACE(std::string(first) + " then " + later);
        const Bytes alone = *loadTestSound(first);
        const Bytes next = *loadTestSound(later);
        Bytes chained = alone;
        while (chained.size() < alone.size() + 70000) chained.insert(chained.end(), next.begin(), next.end());

        const auto stream = MusicStream::open(chained);
        const auto single = MusicStream::open(alone);
        ASSERT_TRUE(stream && single);
        EXPECT_EQ(stream->frames(), single->frames());
        EXPECT_EQ(read(*stream).size(), read(*single).size());
        EXPECT_EQ(decodeOgg(chained)->frames(), decodeOgg(alone)->frames());
    }
}

/// Whether either way of decoding gets any sound out of the bytes.
bool givesSound(const Bytes& file) {
    const auto clip = decodeOgg(file);
    const auto stream = MusicStream::open(file);
    return (stream && !read(*stream, 5000).empty()) || clip;
}

/// Where each Ogg page of a file begins, and the end of the file.
std::vector<std::size_t> pageStarts(const Bytes& file) {
    std::vector<std::size_t> starts;
    constexpr std::string_view kCapture = "OggS";
    const std::string_view text = asText(file);
    for (std::size_t at = text.find(kCapture); at != std::string_view::npos; at = text.find(kCapture, at + 1)) {
        starts.push_back(at);
    }
    starts.push_back(file.size());
    return starts;
}

// A first stream that lost its end has no last page; it ends where the next stream's first page begins, and states
// the length of what it still holds, not the end of the stream after it.
TEST(Streams, OfAChainedFileWhoseFirstStreamIsCutStateWhatTheyPlay) {
    const Bytes whole = *loadTestSound("noise.ogg");
    const std::vector<std::size_t> pages = pageStarts(whole);
    const Bytes later = *loadTestSound("serial_2.ogg");
    const auto pageStart = [&](std::size_t fromEnd) { return pages[pages.size() - 1 - fromEnd]; };
    // Without its last page, without its last two, or cut inside the page before its last: the whole pages before
    // the cut end at these frames.
    const std::tuple<const char*, std::size_t, std::uint64_t> cases[] = {
        {"last page lost", pageStart(1), 37568},
        {"last two pages lost", pageStart(2), 25280},
        {"cut inside a page", (pageStart(2) + pageStart(1)) / 2, 25280},
    };
    for (const auto& [name, size, frames] : cases) {
        SCOPED_TRACE(name);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        Bytes chained = cut;
        while (chained.size() < cut.size() + 70000) chained.insert(chained.end(), later.begin(), later.end());

        const auto stream = MusicStream::open(chained);
        const auto single = MusicStream::open(cut);
        ASSERT_TRUE(stream && single);
        EXPECT_EQ(single->frames(), frames);
        EXPECT_EQ(stream->frames(), frames);
        EXPECT_EQ(read(*stream).size(), read(*single).size());
        EXPECT_EQ(decodeOgg(chained)->frames(), decodeOgg(cut)->frames());
    }
}

/// Every kind of damage that real files show: cut short, bytes or bits changed, pages blanked, lost or repeated.
std::vector<Bytes> damagedCopies(const Bytes& whole) {
    std::vector<Bytes> copies;
    // The first headers, where every byte is a count or a length, are gone through in full.
    for (std::size_t at = 0; at < whole.size(); at += at < 200 ? 3 : 211) {
        copies.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at));
        copies.push_back(whole);
        copies.back()[at] ^= 0xFF;
        copies.push_back(whole);
        copies.back()[at] ^= static_cast<std::uint8_t>(1U << (at % 8));
    }
    const std::vector<std::size_t> pages = pageStarts(whole);
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
        const auto begin = whole.begin() + static_cast<std::ptrdiff_t>(pages[page]);
        const auto end = whole.begin() + static_cast<std::ptrdiff_t>(pages[page + 1]);
        copies.push_back(whole);
        std::fill(copies.back().begin() + (begin - whole.begin()), copies.back().begin() + (end - whole.begin()), 0);
        copies.emplace_back(whole.begin(), begin).insert(copies.back().end(), end, whole.end());
        copies.emplace_back(whole.begin(), end).insert(copies.back().end(), begin, whole.end());
    }
    return copies;
}

// Under the leak checker this also shows that a decoder which gives up leaves nothing behind.
TEST(DamagedSounds, AreRefusedOrPlayedWithoutACrash) {
    int refused = 0;
    int played = 0;
    for (const char* name : {"e.ogg", "mono_8000.ogg", "stereo_96000.ogg", "noise.ogg"}) {
        for (const Bytes& damaged : damagedCopies(*loadTestSound(name))) ++(givesSound(damaged) ? played : refused);
    }
    EXPECT_GT(refused, 100);
    EXPECT_GT(played, 100);
}

}  // namespace
}  // namespace kestrel::audio
