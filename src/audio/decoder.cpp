/*
 * Turns Ogg Vorbis bytes into 16-bit samples at kSampleRate. decodeOgg decodes and resamples a
 * whole file into a clip, while MusicStream decodes a block at a time as its frames are read. Both
 * open the file through openVorbis, whose limits on channels and rate the rest of the code relies
 * on, and both resample by linear interpolation. A stream reads through fillBuffer until the
 * decoder has no more; rewind makes it start over, but a stream that has failed stays failed.
 */
#include "audio/decoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.c>  // NOLINT(bugprone-suspicious-include)

#include "audio/ogg_check.h"

namespace kestrel::audio {
namespace {

// Both limits are themselves allowed. The lower one also keeps the rate from being 0 where lengths
// are divided by it.
constexpr unsigned kMinRate = 8000;
constexpr unsigned kMaxRate = 96000;

// Holds either a decoder with its format or an empty decoder with the error that explains it.
struct OpenedFile {
    VorbisDecoder decoder;
    int channels = 0;
    int rate = 0;
    DecodeError error = DecodeError::kNone;
};

/// stb_vorbis has one checksum table for the process. Opening a file writes it, and measuring a file reads it.
std::unique_lock<std::mutex> lockChecksumTable() {
    static std::mutex mutex;
    return std::unique_lock(mutex);
}

/// Enough for the codebooks and the scratch space of every ordinary file; a file that needs more is opened again.
constexpr int kFirstMemoryBytes = 256 * 1024;
/// Far above what any sound needs, and below what a header with damaged counts could ask for.
constexpr int kMaxMemoryBytes = 64 * 1024 * 1024;

unsigned statedLength(stb_vorbis& decoder) {
    const auto lock = lockChecksumTable();
    return stb_vorbis_stream_length_in_samples(&decoder);
}

OpenedFile openVorbis(ByteView bytes) {
    VorbisDecoder decoder = VorbisDecoder::open(firstLogicalStream(bytes));
    if (!decoder) return {.error = DecodeError::kCannotDecode};

    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    // Later code depends on this: readSource takes the last channel as the right side, and the
    // stream's buffer has room for two channels.
    if (info.channels != 1 && info.channels != 2) return {.error = DecodeError::kNotMonoOrStereo};
    if (info.sample_rate < kMinRate || info.sample_rate > kMaxRate) return {.error = DecodeError::kRateOutOfRange};
    return {std::move(decoder), info.channels, static_cast<int>(info.sample_rate)};
}

/// The length that a file states is not trusted; this reads until the decoder has no more. Empty when `stop` is
/// requested before the end.
SoundClip decodeToEnd(const OpenedFile& file, const std::stop_token& stop) {
    SoundClip clip{file.channels, file.rate};
    std::array<std::int16_t, 8192> buffer;
    while (const int frames = stb_vorbis_get_samples_short_interleaved(file.decoder.get(), file.channels, buffer.data(),
                                                                       static_cast<int>(buffer.size()))) {
        if (stop.stop_requested()) return {file.channels, file.rate};
        // The decoder is given the buffer size in samples but answers in frames, so 1000 stereo
        // frames are 2000 samples to copy.
        clip.samples.insert(clip.samples.end(), buffer.begin(), buffer.begin() + frames * file.channels);
    }
    return clip;
}

// From 100 to 200 at 0.25 gives 125. The subtraction is done in int, so samples at opposite
// extremes do not overflow.
constexpr double interpolate(std::int16_t from, std::int16_t to, double fraction) {
    return from + (to - from) * fraction;
}

/// `std::lround` for a value between two samples, without the library call that costs a decode as much as the rest
/// of the resampling: the cast truncates, and the remainder is exact for any number of this size.
constexpr std::int16_t roundSample(double sample) {
    const auto whole = static_cast<int>(sample);
    const double rest = sample - whole;
    // Halves go away from zero: 2.5 has the rest 0.5 and becomes 3, and -2.5 becomes -3.
    return static_cast<std::int16_t>(whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0));
}

constexpr double sourceFramesPerFrame(int rate) {
    return static_cast<double>(rate) / kSampleRate;
}

}  // namespace

VorbisDecoder VorbisDecoder::open(ByteView bytes) {
    // stb_vorbis takes the length as an int, so a larger file is turned down before the cast
    // below.
    if (!std::in_range<int>(bytes.size()) || !hasIntactComments(bytes)) return {};
    // Doubles from 256 KiB to 64 MiB, nine sizes at most. An attempt that fails frees its block
    // before the next one is allocated.
    for (int size = kFirstMemoryBytes; size <= kMaxMemoryBytes; size *= 2) {
        VorbisDecoder opened;
        opened.memory_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
        const stb_vorbis_alloc memory{opened.memory_.get(), size};
        int error = VORBIS__no_error;
        {
            // The lock covers just the opening, so other threads do not wait while the block is
            // allocated.
            const auto lock = lockChecksumTable();
            opened.decoder_.reset(
                stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &memory));
        }
        // Only a shortage of memory is worth a larger block. After any other error the empty
        // decoder is returned at once.
        if (opened || error != VORBIS_outofmem) return opened;
    }
    return {};
}

void VorbisDecoder::Closer::operator()(stb_vorbis* decoder) const {
    stb_vorbis_close(decoder);
}

std::unique_ptr<SoundClip> decodeOgg(ByteView bytes, DecodeError* error, const std::stop_token& stop) {
    const OpenedFile file = openVorbis(bytes);
    if (error) *error = file.error;
    if (!file.decoder) return nullptr;

    SoundClip decoded = decodeToEnd(file, stop);
    // resample needs at least one frame: with none, its index of the last frame would wrap round
    // to a huge number.
    if (!decoded.samples.empty()) decoded = resample(std::move(decoded), stop);
    // Tested before the check for emptiness, because a stop also leaves an empty clip and would
    // otherwise be reported as kNoFrames.
    if (stop.stop_requested()) {
        if (error) *error = DecodeError::kStopped;
        return nullptr;
    }
    if (decoded.samples.empty()) {
        if (error) *error = DecodeError::kNoFrames;
        return nullptr;
    }
    auto clip = std::make_unique<SoundClip>(std::move(decoded));
    clip->samples.shrink_to_fit();
    return clip;
}

SoundClip resample(SoundClip clip, const std::stop_token& stop) {
    if (clip.rate == kSampleRate) return clip;
    // How many frames are made between two looks at `stop`.
    constexpr std::size_t kFramesBetweenLooks = 16384;

    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t last = clip.frames() - 1;
    const double exactFrames = static_cast<double>(clip.frames()) * kSampleRate / clip.rate;
    // A clip of one frame at more than twice kSampleRate would round to 0 frames, so one is kept.
    const std::size_t frames = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(exactFrames)));
    const double step = sourceFramesPerFrame(clip.rate);

    SoundClip result{clip.channels, kSampleRate, std::vector<std::int16_t>(frames * channels)};
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (frame % kFramesBetweenLooks == 0 && stop.stop_requested()) return {clip.channels, kSampleRate};
        // Multiplied afresh for each frame, so that rounding errors do not add up over a long
        // clip.
        const double position = static_cast<double>(frame) * step;
        const std::size_t before = std::min(static_cast<std::size_t>(position), last);
        // Past the last source frame there is nothing to blend with, so that frame is held. With 3
        // source frames and a step of 0.5, output frame 5 is at 2.5 and uses frame 2 twice.
        const std::size_t after = std::min(before + 1, last);
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const double sample =
                interpolate(clip.samples[before * channels + channel], clip.samples[after * channels + channel],
                            position - static_cast<double>(before));
            result.samples[frame * channels + channel] = roundSample(sample);
        }
    }
    return result;
}

std::unique_ptr<MusicStream> MusicStream::open(ByteView bytes) {
    OpenedFile file = openVorbis(bytes);
    if (!file.decoder) return nullptr;
    const unsigned length = statedLength(*file.decoder);
    if (length == 0 || length == std::numeric_limits<unsigned>::max()) return nullptr;
    // Tries the same seek that rewind depends on, so a file that cannot go back to its start is
    // refused here.
    if (!stb_vorbis_seek_start(file.decoder.get())) return nullptr;
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(file.decoder), file.channels, file.rate, length));
}

// The length is multiplied in 64 bits before it is divided, and rounds down. 1000 source frames at
// half of kSampleRate become 2000.
MusicStream::MusicStream(VorbisDecoder decoder, int channels, int rate, std::uint64_t sourceFrames)
    : decoder_(std::move(decoder)),
      channels_(channels),
      rate_(rate),
      frames_(sourceFrames * kSampleRate / static_cast<std::uint64_t>(rate)) {}

void MusicStream::decodeFirstBlock() {
    if (!silent_ && !failed_) fillBuffer();
}

bool MusicStream::readFrame(StereoFrame& frame) {
    return readFrames({&frame, 1}) == 1;
}

std::size_t MusicStream::readFrames(std::span<StereoFrame> out) {
    if (failed_) return 0;
    if (silent_) return readSilence(out);
    return rate_ == kSampleRate ? readSource(out) : readResampled(out);
}

bool MusicStream::rewind() {
    if (failed_) return false;
    fresh_ = true;
    ended_ = false;
    // The frames held for interpolation belong to the old position and would otherwise sound at
    // the start of the new pass.
    resampler_ = {};
    bufferPosition_ = 0;
    bufferFrames_ = 0;
    silentPosition_ = 0;
    failed_ = !silent_ && !stb_vorbis_seek_start(decoder_.get());
    return !failed_;
}

bool MusicStream::fillBuffer() {
    if (bufferPosition_ < bufferFrames_) return true;
    if (ended_) return false;

    // The size is in samples: 1024 for mono and 2048 for stereo, which is all that buffer_ holds.
    const int frames = stb_vorbis_get_samples_short_interleaved(decoder_.get(), channels_, buffer_.data(),
                                                                channels_ * static_cast<int>(kBufferFrames));
    if (frames <= 0) {
        ended_ = true;
        // A file with nothing to give from its start would be rewound for ever by a section that loops.
        failed_ = fresh_;
        return false;
    }
    bufferPosition_ = 0;
    bufferFrames_ = static_cast<std::size_t>(frames);
    fresh_ = false;
    return true;
}

std::size_t MusicStream::readSilence(std::span<StereoFrame> out) {
    const std::size_t count = std::min<std::uint64_t>(out.size(), frames_ - silentPosition_);
    std::fill_n(out.begin(), count, StereoFrame{});
    silentPosition_ += count;
    return count;
}

std::size_t MusicStream::readSource(std::span<StereoFrame> out) {
    const auto channels = static_cast<std::size_t>(channels_);
    std::size_t done = 0;
    while (done < out.size() && fillBuffer()) {
        // Copies what both sides allow. Asked for 1500 frames with a full buffer of 1024, it takes
        // 1024, refills, and takes up to 476 more.
        const std::size_t count = std::min(out.size() - done, bufferFrames_ - bufferPosition_);
        const std::int16_t* sample = buffer_.data() + bufferPosition_ * channels;
        for (StereoFrame& frame : out.subspan(done, count)) {
            // In mono the index channels - 1 is 0, so both sides get the same sample.
            frame = {sample[0], sample[channels - 1]};
            sample += channels;
        }
        bufferPosition_ += count;
        done += count;
    }
    return done;
}

bool MusicStream::readSourceFrame(StereoFrame& frame) {
    return readSource({&frame, 1}) == 1;
}

std::size_t MusicStream::readResampled(std::span<StereoFrame> out) {
    // These are references into the member, so the position between two source frames carries over
    // from one call to the next.
    auto& [a, b, fraction, primed, haveA, haveB] = resampler_;
    if (!primed) {
        haveA = readSourceFrame(a);
        haveB = haveA && readSourceFrame(b);
        primed = true;
    }

    const double step = sourceFramesPerFrame(rate_);
    std::size_t done = 0;
    for (; done < out.size() && haveA; ++done) {
        // The last source frame has no successor and is held until the position moves past it.
        const StereoFrame& next = haveB ? b : a;
        out[done] = {static_cast<std::int16_t>(interpolate(a.left, next.left, fraction)),
                     static_cast<std::int16_t>(interpolate(a.right, next.right, fraction))};
        // At a step of 0.5 the source moves on at every second output frame; at a step of 2 it
        // moves two frames for each one.
        for (fraction += step; fraction >= 1; fraction -= 1) {
            a = b;
            haveA = haveB;
            haveB = haveB && readSourceFrame(b);
        }
    }
    return done;
}

}  // namespace kestrel::audio
