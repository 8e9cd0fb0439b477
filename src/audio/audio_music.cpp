/*
 * Builds music tracks from files or events and hands them to the mixer, with at most one of them
 * current. tracks_ owns the tracks while the mixer works with plain pointers to them, so a track
 * has to stay in tracks_ until the mixer reports it finished and reclaimTracks frees it. music_
 * describes the current track; startMusic resets it, and its callers fill in the rest after a
 * successful start.
 */
#include "audio/audio.h"

#include <array>
#include <utility>

#include "audio/event_table.h"
#include "audio/track_builder.h"
#include "base/format.h"

namespace kestrel::audio {
namespace {

constexpr int kDefaultFadeMs = 1000;
constexpr const char* kStopRefused = "stop music not done (too many tracks still fading)";

std::string describeFades(std::int64_t inMs, std::int64_t outMs) {
    return " fade " + std::to_string(inMs) + "/" + std::to_string(outMs);
}

}  // namespace

bool Audio::playMusic(const std::string& path, bool loop, std::uint32_t fadeInMs, std::uint32_t fadeOutMs) {
    // Otherwise a pause left over from earlier music would also hold the new track.
    clearMusicPause();
    const auto fadeOut = static_cast<float>(fadeOutMs);
    std::unique_ptr<MusicTrack> track = buildFileTrack(path, loop, cache_, silentStreams_);
    if (!track) {
        // A file that gives no track still ends the music before it, so the result is silence and
        // not the old track playing on.
        stopMusic(fadeOut);
        return false;
    }

    const std::string line = "[audio] music file " + path;
    if (!startMusic(std::move(track), static_cast<float>(fadeInMs), fadeOut)) {
        log(line + " not started");
        return false;
    }
    // Has to follow startMusic, which replaces the whole of music_. A later stop event fades by
    // this value.
    music_.stopFadeMs = fadeOut;
    countFired(path);
    log(line + (loop ? " loop" : " once") + describeFades(fadeInMs, fadeOutMs));
    return true;
}

void Audio::playMusicEvent(const EventLookup& lookup, const std::string& name) {
    const AudioEvent& event = *lookup.event;
    const std::string action = "music " + event.name;
    // Stage 0 accepts whatever stage is playing. With the event at stage 2, a request for stage 0
    // or 2 is ignored and one for stage 3 builds a new track.
    if (lookup.index == music_.event && (lookup.stage == music_.stage || lookup.stage == 0)) {
        return logEvent(name, action + " ignored (already playing)");
    }
    if (!event.hasArrangement) return logEvent(name, action + " has no roles in music.tsv: silent");

    // A negative fade means that the lookup gave none; 0 is kept and means no fade.
    const int fadeInMs = lookup.fadeInMs < 0 ? kDefaultFadeMs : lookup.fadeInMs;
    const int fadeOutMs = lookup.fadeOutMs < 0 ? kDefaultFadeMs : lookup.fadeOutMs;
    std::unique_ptr<MusicTrack> track = buildTrack(event, lookup.stage, cache_, silentStreams_);
    if (!startMusic(std::move(track), static_cast<float>(fadeInMs), static_cast<float>(fadeOutMs))) {
        return logEvent(name, action + " not started");
    }
    music_.event = lookup.index;
    music_.stage = lookup.stage;
    // An event's fade-out is for the music before it; it stops as slowly as it came in.
    music_.stopFadeMs = static_cast<float>(fadeInMs);
    countFired(name);
    logEvent(name, action + (lookup.viaAlias ? " (alias)" : "") + describeFades(fadeInMs, fadeOutMs));
}

bool Audio::startMusic(std::unique_ptr<MusicTrack> track, float fadeInMs, float fadeOutMs) {
    if (!mixer_.startTrack(track.get(), fadeInMs, fadeOutMs)) return false;
    // Moving the unique_ptr leaves the track at the address that the mixer already holds. On a
    // refusal above, the track is freed on return and music_ stays as it was.
    music_ = {.track = tracks_.emplace_back(std::move(track)).get()};
    return true;
}

void Audio::stopMusic(float fadeMs) {
    if (!tryStopMusic(fadeMs)) log(std::string("[audio] ") + kStopRefused);
}

void Audio::stopMusicFade(std::uint32_t fadeMs) {
    log("[audio] music stop fade " + std::to_string(fadeMs));
    stopMusic(static_cast<float>(fadeMs));
}

void Audio::stopMusicByEvent(const std::string& name) {
    logEvent(name, "stop music");
    if (!tryStopMusic(music_.stopFadeMs)) logEvent(name, kStopRefused);
}

/// True when no music is current afterwards.
bool Audio::tryStopMusic(float fadeMs) {
    if (mixer_.stopTrack(fadeMs)) music_ = {};
    // Asks the mixer and not the result of the stop, so having no music to stop counts as success.
    return mixer_.currentTrack() == nullptr;
}

void Audio::setMusicPaused(bool paused) {
    if (mixer_.musicPaused() == paused) return;
    log(paused ? "[audio] music paused" : "[audio] music resumed");
    mixer_.setMusicPaused(paused);
}

void Audio::clearMusicPause() {
    mixer_.setMusicPaused(false);
}

void Audio::reclaimTracks() {
    std::array<MusicTrack*, Mixer::kRetiredSlots> finished{};
    for (const MusicTrack* track : std::span(finished).first(mixer_.takeFinishedTracks(finished))) {
        // A track that ended by itself can still be the current one, so this pointer is dropped
        // before the next statement frees the track.
        if (track == music_.track) music_ = {};
        std::erase_if(tracks_, [&](const auto& owned) { return owned.get() == track; });
    }
}

std::string Audio::describeMusic() const {
    if (!music_.track) return "none";
    const TrackStage stage = mixer_.trackStage(*music_.track);
    return music_.track->name +
           format(" stage=%d/%d%s", stage.reached, stage.count, mixer_.musicPaused() ? " paused" : "");
}

}  // namespace kestrel::audio
