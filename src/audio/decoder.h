#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

enum class DecodeError { kNone, kCannotDecode, kNotMonoOrStereo, kRateOutOfRange, kNoFrames };

/// Decodes an Ogg Vorbis file to `kSampleRate`, on any thread. Null on failure.
std::unique_ptr<SoundClip> decodeOgg(ByteView bytes, DecodeError* error = nullptr);

/// Brings a clip of at least one frame to `kSampleRate` by linear interpolation.
SoundClip resample(SoundClip clip);

struct VorbisCloser {
    void operator()(stb_vorbis* decoder) const;
};
using VorbisDecoder = std::unique_ptr<stb_vorbis, VorbisCloser>;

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
