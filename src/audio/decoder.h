#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

#include "audio/types.h"

struct stb_vorbis;

namespace kestrel::audio {

/// A whole sound of one or two interleaved channels.
struct SoundClip {
    int channels = 0;
    int rate = kSampleRate;
    std::vector<std::int16_t> samples;

    std::uint64_t frames() const { return channels < 1 ? 0 : samples.size() / static_cast<std::size_t>(channels); }
};

enum class DecodeError { kNone, kCannotDecode, kNotMonoOrStereo, kRateOutOfRange, kNoFrames, kStopped };

/// Decodes an Ogg Vorbis file to `kSampleRate`, on any thread. Null on failure, and soon after `stop` is requested.
std::unique_ptr<SoundClip> decodeOgg(ByteView bytes, DecodeError* error = nullptr, const std::stop_token& stop = {});

/// Brings a clip of at least one frame to `kSampleRate` by linear interpolation. Empty if `stop` is requested first.
SoundClip resample(SoundClip clip, const std::stop_token& stop = {});

/// An stb_vorbis decoder with the memory that it works in. The decoder takes every allocation from that block, so
/// nothing it allocates can outlive it, not even what it leaves behind when it gives up on a damaged file.
class VorbisDecoder {
public:
    /// Empty when the bytes hold no Vorbis stream that can be opened. `bytes` must outlive the decoder.
    static VorbisDecoder open(ByteView bytes);

    VorbisDecoder() = default;

    stb_vorbis* get() const { return decoder_.get(); }
    stb_vorbis& operator*() const { return *decoder_; }
    explicit operator bool() const { return decoder_ != nullptr; }

private:
    struct Closer {
        void operator()(stb_vorbis* decoder) const;
    };

    /// Declared first so that it is freed after the decoder that lives in it is closed.
    std::unique_ptr<char[]> memory_;
    std::unique_ptr<stb_vorbis, Closer> decoder_;
};

struct StereoFrame {
    std::int16_t left = 0;
    std::int16_t right = 0;

    bool operator==(const StereoFrame&) const = default;
};

/// An Ogg Vorbis file that is decoded while it plays. Reading and rewinding allocate nothing.
class MusicStream {
public:
    /// `bytes` must outlive the stream. Null when they cannot be streamed.
    static std::unique_ptr<MusicStream> open(ByteView bytes);

    std::uint64_t frames() const { return frames_; }

    /// A silent stream gives `frames()` zeros and decodes nothing.
    void setSilent(bool silent) { silent_ = silent; }
    /// Decodes the first block now, on whichever thread opened the stream, so that the first read finds it ready.
    void decodeFirstBlock();

    /// False at the end, and from a stream that has failed.
    bool readFrame(StereoFrame& frame);
    /// As `readFrame` for each of `out`. Returns how many came.
    std::size_t readFrames(std::span<StereoFrame> out);
    bool rewind();

private:
    static constexpr std::size_t kBufferFrames = 1024;

    /// The two source frames that the next output frame lies between.
    struct Resampler {
        StereoFrame a;
        StereoFrame b;
        double fraction = 0;
        bool primed = false;
        bool haveA = false;
        bool haveB = false;
    };

    MusicStream(VorbisDecoder decoder, int channels, int rate, std::uint64_t sourceFrames);

    bool fillBuffer();
    std::size_t readSilence(std::span<StereoFrame> out);
    std::size_t readSource(std::span<StereoFrame> out);
    bool readSourceFrame(StereoFrame& frame);
    std::size_t readResampled(std::span<StereoFrame> out);

    VorbisDecoder decoder_;
    int channels_;
    int rate_;
    std::uint64_t frames_;
    bool silent_ = false;
    std::uint64_t silentPosition_ = 0;
    std::array<std::int16_t, 2 * kBufferFrames> buffer_{};
    std::size_t bufferPosition_ = 0;
    std::size_t bufferFrames_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    /// Nothing was decoded since opening or rewinding.
    bool fresh_ = true;
    Resampler resampler_;
};

}  // namespace kestrel::audio
