/*
 * Adds voices and tracks to a stereo float buffer and advances their positions and ramps. Clip
 * voices are cut into stretches at the clip's end and the ramp's end, while stream voices and
 * tracks go through stack buffers of at most `kRunFrames` frames. For a track, each run computes
 * one gain per frame, lets every section add its layers, and only then moves the position. Streams
 * keep a read position of their own, so runs have to be rendered in order.
 */
#include "audio/render.h"

#include <algorithm>
#include <array>
#include <span>

#include "audio/mixer.h"
#include "audio/music_track.h"

namespace kestrel::audio {
namespace {

// Maps -32768 to exactly -1 and 32767 to just under 1.
constexpr float kSampleScale = 1.0f / 32768;

/// The longest run of a track; its buffers are on the playback thread's stack.
constexpr std::size_t kRunFrames = 512;

// Nothing is clamped here, so loud sounds together can pass 1.
void addFrame(float* out, std::int16_t left, std::int16_t right, float gain) {
    out[0] += static_cast<float>(left) * kSampleScale * gain;
    out[1] += static_cast<float>(right) * kSampleScale * gain;
}

/// `nextGain` is called once for each frame.
template <std::size_t Channels>
void addSamples(const std::int16_t* samples, float* out, std::size_t frames, auto nextGain) {
    for (std::size_t i = 0; i < frames; ++i) {
        // With one channel both indices are `i`, so the sample goes to both sides; with two they
        // are `2 * i` and `2 * i + 1`.
        addFrame(out + 2 * i, samples[Channels * i], samples[Channels * i + Channels - 1], nextGain());
    }
}

void addClipFrames(const SoundClip& clip, std::size_t first, float* out, std::size_t frames, auto nextGain) {
    if (clip.channels == 1) {
        addSamples<1>(clip.samples.data() + first, out, frames, nextGain);
    } else {
        // `first` counts frames, and a stereo frame is two samples.
        addSamples<2>(clip.samples.data() + 2 * first, out, frames, nextGain);
    }
}

/// The part of one run that a section sounds in.
struct SectionRun {
    /// Frames since the section's start.
    std::uint64_t offset = 0;
    bool loop = false;
    // Its size is also the number of frames to render.
    std::span<const float> gains;
    float* out = nullptr;
};

void addClipLayer(const SoundClip& clip, const SectionRun& run) {
    const std::uint64_t length = clip.frames();
    for (std::size_t done = 0; done < run.gains.size();) {
        // With a looping clip of 1000 frames, offset 2900 and a run of 512, the first pass adds
        // 100 frames from frame 900 and the second 412 from frame 0. Without the loop, a run at
        // offset 900 adds 100 frames and returns.
        const std::uint64_t first = run.loop ? (run.offset + done) % length : run.offset + done;
        if (first >= length) return;
        const std::size_t count = std::min<std::uint64_t>(run.gains.size() - done, length - first);
        addClipFrames(clip, first, run.out + 2 * done, count, [gain = &run.gains[done]]() mutable { return *gain++; });
        done += count;
    }
}

void addStreamLayer(MusicStream& stream, const SectionRun& run) {
    std::array<StereoFrame, kRunFrames> buffer;
    const std::span frames(buffer.data(), run.gains.size());

    // The offset is 0 only in the run where the section begins, also after the track has wrapped.
    // Later runs read on from where the stream stands.
    if (run.offset == 0) stream.rewind();
    std::size_t count = stream.readFrames(frames);
    while (count < frames.size() && run.loop && stream.rewind()) count += stream.readFrames(frames.subspan(count));

    // When a stream that does not loop runs short, the rest of the run gets nothing from this
    // layer.
    for (std::size_t i = 0; i < count; ++i) addFrame(run.out + 2 * i, frames[i].left, frames[i].right, run.gains[i]);
}

/// `trackGains` has one gain for each frame of the run, which starts at `position`.
void addSection(const TrackSection& section, std::uint64_t position, std::span<const float> trackGains, float* out) {
    // Clips the run to the section. For a run of 512 frames at position 800 and a section at 1000
    // with length 300, `begin` is 1000 and `end` 1300, so 200 frames are skipped and 300 rendered.
    const std::uint64_t begin = std::max(position, section.start);
    std::uint64_t end = position + trackGains.size();
    if (section.length != 0) end = std::min(end, section.start + section.length);
    if (begin >= end) return;

    const std::size_t skipped = begin - position;
    const std::size_t count = end - begin;
    std::array<float, kRunFrames> gains;
    for (std::size_t i = 0; i < count; ++i) gains[i] = trackGains[skipped + i] * section.volume;

    const SectionRun run{begin - section.start, section.loop, {gains.data(), count}, out + 2 * skipped};
    for (const TrackLayer& layer : section.layers) {
        if (layer.clip) {
            addClipLayer(*layer.clip, run);
        } else {
            addStreamLayer(*layer.stream, run);
        }
    }
}

/// A run stops where the track wraps round, ends or has faded out.
std::size_t nextRunLength(const MusicTrack& track, std::size_t wanted) {
    // The subtractions are unsigned and rely on the position being below `end` and `loopPeriod`,
    // which `renderRun` keeps up for a track that is not done. A fade-out of no length gives a run
    // of 0 frames, after which `renderRun` marks the track done.
    std::uint64_t count = std::min<std::uint64_t>({wanted, kRunFrames, track.end - track.position});
    if (track.loopPeriod != 0) count = std::min(count, track.loopPeriod - track.position);
    if (track.ramp.stopAtEnd) count = std::min<std::uint64_t>(count, track.ramp.frames);
    return count;
}

void renderRun(MusicTrack& track, float gain, float* out, std::size_t frames) {
    std::array<float, kRunFrames> gains;
    for (std::size_t i = 0; i < frames; ++i) gains[i] = gain * track.ramp.advance();

    std::array<float, 2 * kRunFrames> sum{};
    for (const TrackSection& section : track.sections) {
        addSection(section, track.position, {gains.data(), frames}, sum.data());
    }
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] += sum[i];

    track.position += frames;
    // The wrap comes before the test for the end, so a track whose `loopPeriod` equals its `end`
    // starts over instead of finishing.
    if (track.loopPeriod != 0 && track.position >= track.loopPeriod) track.position = 0;
    track.done = track.position >= track.end || track.ramp.stopped();
}

/// Fills `out` from the stream, from its start again while the voice loops. Returns how many frames came.
std::size_t readVoiceStream(Voice& voice, std::span<StereoFrame> out) {
    std::size_t count = voice.stream->readFrames(out);
    while (count < out.size() && voice.loop && voice.stream->rewind()) {
        const std::size_t more = voice.stream->readFrames(out.subspan(count));
        // A stream that gives nothing from its start would be rewound for ever.
        if (more == 0) break;
        count += more;
    }
    return count;
}

void renderStreamVoice(Voice& voice, float gain, float* out, std::size_t frames) {
    std::array<StereoFrame, kRunFrames> buffer;
    for (std::size_t done = 0; done < frames && voice.active;) {
        const std::size_t count = readVoiceStream(voice, {buffer.data(), std::min(frames - done, kRunFrames)});
        // The run is not cut where a fade ends. After a fade-out the gain stays 0, so the
        // remaining frames add silence and the voice ends after this run.
        Ramp ramp = voice.ramp;
        for (std::size_t i = 0; i < count; ++i) {
            addFrame(out + 2 * (done + i), buffer[i].left, buffer[i].right, ramp.advance() * gain);
        }
        voice.ramp = ramp;
        done += count;
        const std::uint64_t length = voice.stream->frames();
        // A looping voice of length 1000 at position 900 that got 512 frames is now at 412.
        voice.position = voice.loop ? (voice.position + count) % length : voice.position + count;
        // A read that brings no frames ends the voice; otherwise `done` would never reach
        // `frames`.
        voice.active = count > 0 && !voice.ramp.stopped() && (voice.loop || voice.position < length);
    }
}

}  // namespace

void renderVoice(Voice& voice, float gain, float* out, std::size_t frames) {
    if (voice.stream) return renderStreamVoice(voice, gain, out, frames);
    const SoundClip& clip = *voice.clip;
    const std::uint64_t length = clip.frames();
    for (std::size_t done = 0; done < frames && voice.active;) {
        // An active clip voice has a position below `length`, so `count` is above 0 here. At
        // position 900 of 1000 with 512 frames wanted, 100 are added; a looping voice then goes on
        // with 412 from the start, any other ends.
        std::size_t count = std::min<std::uint64_t>(frames - done, length - voice.position);
        if (voice.ramp.frames == 0) {
            addClipFrames(clip, voice.position, out + 2 * done, count, [amp = voice.ramp.gain * gain] { return amp; });
        } else {
            // Stopping where the ramp ends lets the next pass use the constant gain, or ends the
            // voice exactly at the end of its fade-out.
            count = std::min<std::size_t>(count, voice.ramp.frames);
            // A copy stays in registers: as far as the compiler knows, `out` could overlap the voice.
            Ramp ramp = voice.ramp;
            addClipFrames(clip, voice.position, out + 2 * done, count, [&] { return ramp.advance() * gain; });
            voice.ramp = ramp;
        }
        done += count;
        voice.position += count;
        // Has to come before the next line, which would otherwise end a looping voice at the
        // clip's end.
        if (voice.position == length && voice.loop) voice.position = 0;
        voice.active = voice.position < length && !voice.ramp.stopped();
    }
}

void renderTrack(MusicTrack& track, float gain, float* out, std::size_t frames) {
    // Once the track is done, the rest of `out` is left as it was.
    for (std::size_t done = 0; done < frames && !track.done;) {
        const std::size_t count = nextRunLength(track, frames - done);
        renderRun(track, gain, out + 2 * done, count);
        done += count;
    }
}

}  // namespace kestrel::audio
