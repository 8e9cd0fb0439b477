/*
 * Mixes a fixed set of voices and up to two music tracks, one current and one fading out, into a
 * buffer with two samples per frame. Control methods change the shared state under a Guard, while
 * mix() takes none, so the lock must be held around it if it runs on another thread. A replaced
 * track moves from current_ to fading_ to retired_, where it waits until takeFinishedTracks()
 * hands it back. That call has to be made regularly, because tracks can start or stop only while
 * two retired slots are empty.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "audio/music_track.h"
#include "audio/render.h"

namespace kestrel::audio {
namespace {

// The largest value, so a section that never ends also wins the search for the latest end in
// trackEnd().
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Also turns away the -1 of a failed play(), so callers can pass that result on unchecked.
constexpr bool isVoiceIndex(int index) {
    return index >= 0 && index < Mixer::kVoiceCount;
}

/// 0 for a layer with both sources or neither.
std::uint64_t layerFrames(const TrackLayer& layer) {
    if (!layer.clip == !layer.stream) return 0;
    return layer.clip ? layer.clip->frames() : layer.stream->frames();
}

// startTrack() checks this for each section first, because sectionEnd() takes the maximum over the
// layers, which needs at least one.
bool isPlayable(const TrackSection& section) {
    return !section.layers.empty() && section.layers.size() <= kMaxSectionLayers &&
           std::ranges::all_of(section.layers, [](const TrackLayer& layer) { return layerFrames(layer) > 0; });
}

// An explicit length wins, even for a loop. Otherwise a loop never ends, and a plain section lasts
// as long as its longest layer: start 1000 with layers of 500 and 800 frames ends at 1800.
std::uint64_t sectionEnd(const TrackSection& section) {
    if (section.length != 0) return section.start + section.length;
    if (section.loop) return kNever;
    return section.start + layerFrames(std::ranges::max(section.layers, {}, layerFrames));
}

std::uint64_t trackEnd(const MusicTrack& track) {
    if (track.loopPeriod != 0) return kNever;
    if (track.endOverride != 0) return track.endOverride;
    return sectionEnd(*std::ranges::max_element(track.sections, {}, sectionEnd));
}

}  // namespace

Mixer::Guard::Guard(const Mixer& mixer) : mixer_(mixer) {
    // Only the outermost guard locks, so guarded methods can nest. The depth is changed outside
    // the lock, so guards must all be used from one thread.
    if (mixer_.lock_ && mixer_.lockDepth_++ == 0) mixer_.lock_->lock();
}

Mixer::Guard::~Guard() {
    if (mixer_.lock_ && --mixer_.lockDepth_ == 0) mixer_.lock_->unlock();
}

int Mixer::play(const SoundClip* clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return -1;
    return claimVoice(clip, nullptr, params);
}

int Mixer::playStream(MusicStream* stream, const VoiceParams& params) {
    if (!stream || stream->frames() == 0) return -1;
    return claimVoice(nullptr, stream, params);
}

int Mixer::claimVoice(const SoundClip* clip, MusicStream* stream, const VoiceParams& params) {
    const Guard guard(*this);
    const auto voice = std::ranges::find(voices_, false, &Voice::active);
    // No playing voice is displaced: when all are busy, the new sound is counted as dropped.
    if (voice == voices_.end()) {
        ++dropped_;
        return -1;
    }
    *voice = {.clip = clip,
              .stream = stream,
              .loop = params.loop,
              .volume = params.volume,
              .ramp = Ramp::fadeIn(msToFrames(params.fadeInMs)),
              .bus = params.bus,
              .pausable = params.pausable,
              .tag = params.tag,
              .active = true,
              .generation = nextGeneration_++};
    return static_cast<int>(voice - voices_.begin());
}

void Mixer::stopTag(int tag, float fadeMs) {
    const Guard guard(*this);
    for (Voice& voice : voices_) {
        if (!voice.active || voice.tag != tag) continue;
        // A voice with a fade still to run stays active, keeps its slot and counts in
        // tagPlaying(). It is freed here only if the ramp has already stopped.
        voice.ramp.fadeOut(msToFrames(fadeMs));
        voice.active = !voice.ramp.stopped();
    }
}

void Mixer::stopVoice(int index) {
    const Guard guard(*this);
    if (isVoiceIndex(index)) voices_[index].active = false;
}

void Mixer::setVoiceVolume(int index, float volume) {
    const Guard guard(*this);
    if (isVoiceIndex(index)) voices_[index].volume = volume;
}

void Mixer::setVoicePaused(int index, bool paused) {
    const Guard guard(*this);
    if (isVoiceIndex(index)) voices_[index].paused = paused;
}

// A paused voice still counts as playing.
bool Mixer::voicePlays(int index, const SoundClip* clip) const {
    const Guard guard(*this);
    return isVoiceIndex(index) && voices_[index].active && voices_[index].clip == clip;
}

// Does not check `active`, so a stopped voice still returns the last clip it held.
const SoundClip* Mixer::voiceClip(int index) const {
    const Guard guard(*this);
    return isVoiceIndex(index) ? voices_[index].clip : nullptr;
}

std::uint32_t Mixer::voiceGeneration(int index) const {
    const Guard guard(*this);
    return isVoiceIndex(index) ? voices_[index].generation : 0;
}

bool Mixer::tagPlaying(int tag) const {
    const Guard guard(*this);
    return std::ranges::any_of(voices_, [&](const Voice& voice) { return voice.active && voice.tag == tag; });
}

void Mixer::setBusGain(Bus bus, float gain) {
    const Guard guard(*this);
    busGains_[static_cast<std::size_t>(bus)] = gain;
}

void Mixer::setMasterGain(float gain) {
    const Guard guard(*this);
    masterGain_ = gain;
}

void Mixer::setInBackground(bool inBackground) {
    const Guard guard(*this);
    inBackground_ = inBackground;
}

void Mixer::setGamePaused(bool paused) {
    const Guard guard(*this);
    gamePaused_ = paused;
}

void Mixer::setMusicPaused(bool paused) {
    const Guard guard(*this);
    musicPaused_ = paused;
}

// All checks come before the first change, so a refused track leaves the music as it was. A track
// that is current or fading is refused because restarting it would reset a position still in use.
bool Mixer::startTrack(MusicTrack* track, float fadeInMs, float fadeOutMs) {
    const Guard guard(*this);
    if (!track || track == current_ || track == fading_) return false;
    if (track->sections.empty() || !std::ranges::all_of(track->sections, isPlayable)) return false;
    if (!canRetireBothTracks()) return false;

    fadeOutCurrentTrack(fadeOutMs);
    track->position = 0;
    // Computed once here, so later edits to the sections do not move the end.
    track->end = trackEnd(*track);
    track->ramp = Ramp::fadeIn(msToFrames(fadeInMs));
    track->done = false;
    current_ = track;
    return true;
}

bool Mixer::stopTrack(float fadeMs) {
    const Guard guard(*this);
    if (!current_ || !canRetireBothTracks()) return false;
    fadeOutCurrentTrack(fadeMs);
    return true;
}

// Clears each slot it takes, so the mixer no longer refers to that track. If `out` is full, the
// remaining finished tracks wait for the next call.
std::size_t Mixer::takeFinishedTracks(std::span<MusicTrack*> out) {
    const Guard guard(*this);
    std::size_t count = 0;
    const auto take = [&](MusicTrack*& slot) {
        if (slot && slot->done && count < out.size()) out[count++] = std::exchange(slot, nullptr);
    };
    take(current_);
    take(fading_);
    for (MusicTrack*& slot : retired_) take(slot);
    return count;
}

// Sections with the same start form one stage. With starts 0, 1000, 1000 and 5000 there are three
// stages, and position 1200 has passed two starts, giving stage 2 of 3. Before the first start the
// stage is 1, and a track without sections gives 0 of 0.
TrackStage Mixer::trackStage(const MusicTrack& track) const {
    std::set<std::uint64_t> starts;
    for (const TrackSection& section : track.sections) starts.insert(section.start);

    const Guard guard(*this);
    const auto count = static_cast<int>(starts.size());
    const auto reached = static_cast<int>(std::distance(starts.begin(), starts.upper_bound(track.position)));
    return {std::min(count, std::max(reached, 1)), count};
}

std::uint64_t Mixer::framesMixed() const {
    const Guard guard(*this);
    return framesMixed_;
}

void Mixer::mix(float* out, std::size_t frames) {
    const std::span samples(out, 2 * frames);
    std::ranges::fill(samples, 0.0f);
    framesMixed_ += frames;
    // The frame count has advanced and the buffer holds silence, but no voice or track is rendered
    // in the background.
    if (inBackground_) return;

    for (Voice& voice : voices_) {
        if (!voice.active || voice.paused || (voice.pausable && gamePaused_)) continue;
        renderVoice(voice, busGain(voice.bus) * voice.volume * masterGain_, out, frames);
    }
    // Either pause holds both tracks, so a fade-out waits too.
    if (!gamePaused_ && !musicPaused_) {
        mixTrack(fading_, out, frames);
        mixTrack(current_, out, frames);
    }
    // Clamped once at the end, after all sounds are in, since their sum can leave the range of -1
    // to 1.
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

// Two slots are needed because one fadeOutCurrentTrack() call can retire the old fading track and,
// if its ramp stops at once, the current one as well.
bool Mixer::canRetireBothTracks() const {
    return std::ranges::count(retired_, nullptr) >= 2;
}

// Needs an empty slot, or the write would land past the end of retired_. startTrack() and
// stopTrack() ensure this through canRetireBothTracks().
void Mixer::retireTrack(MusicTrack* track) {
    track->done = true;
    *std::ranges::find(retired_, nullptr) = track;
}

void Mixer::fadeOutCurrentTrack(float fadeMs) {
    // Only one track can fade at a time, so an earlier fade is cut short here. current_ is always
    // null afterwards.
    if (fading_) retireTrack(fading_);
    fading_ = std::exchange(current_, nullptr);
    if (!fading_) return;
    fading_->ramp.fadeOut(msToFrames(fadeMs));
    if (fading_->ramp.stopped()) retireTrack(std::exchange(fading_, nullptr));
}

void Mixer::mixTrack(MusicTrack* track, float* out, std::size_t frames) const {
    if (track) renderTrack(*track, busGain(Bus::music) * track->volume * masterGain_, out, frames);
}

}  // namespace kestrel::audio
