/*
 * Starts and stops sound in answer to named events. postEvent looks a name up in the event table
 * and passes the event to the handler for its kind, which usually picks a file, gets its clip from
 * the cache and starts a mixer voice. A voice that must be found again carries its event's index
 * as its tag, and stopping goes by that tag. One environment or ambient loop is current at a time:
 * environment_, ambient_ and nextSweetenerMs_ describe it, and stopEnvironments clears all three
 * together.
 */
#include "audio/audio.h"

#include <algorithm>

#include "audio/event_table.h"

namespace kestrel::audio {
namespace {

/// The voices of events are tagged with the event's index, so this one is negative.
constexpr int kAmbientTag = -2;
constexpr float kAmbientFadeMs = 300;
// Each pass of the loop in fireSweeteners moves the due time on by at least this much, so the loop
// ends even when a pause is drawn as 0.
constexpr double kMinSweetenerPauseMs = 1;

SoundFile eventFile(const AudioEvent& event, std::size_t position = 0) {
    return resolveEventFile(event.files, event.fileRes, position);
}

// Scales and truncates: 0.7 with 4 entries is 2.8, so index 2. `random` must be below 1, because
// exactly 1 would give `count`, one past the end.
std::size_t pickIndex(double random, std::size_t count) {
    return static_cast<std::size_t>(random * static_cast<double>(count));
}

}  // namespace

void Audio::postEvent(const std::string& name) {
    const EventLookup lookup = events_.find(name);
    if (!lookup.event) {
        if (reported_.first(name)) log("[audio] unknown event " + name);
        return;
    }

    const AudioEvent& event = *lookup.event;
    switch (event.kind) {
        case EventKind::oneshot: return playOneshot(event, lookup.index, name);
        case EventKind::random: return playRandom(event, lookup.index, name);
        case EventKind::loop: return playLoop(event, lookup.index, name);
        case EventKind::environment: return playEnvironment(event, lookup.index);
        case EventKind::music: return playMusicEvent(lookup, name);
        case EventKind::stop: return playStopEvent(event, name);
        case EventKind::direct: return playDirect(event, name);
        case EventKind::musicFile:
            if (const std::optional<SoundFile> file = events_.musicFileOf(name)) {
                playMusic(file->path, event.musicLoops, 0, 0);
            }
            return;
        // Any other name of this kind unpauses. The log reads gamePaused_ after the call, so it
        // shows the resulting state.
        case EventKind::pause: setGamePaused(name == "Pause"); return logEvent(name, gamePaused_ ? "pause" : "unpause");
        case EventKind::unknownEffect:
            if (reported_.first(name)) logEvent(name, "effect unknown, silent");
            return;
        case EventKind::volume:
        case EventKind::none: return;
    }
}

void Audio::logEvent(const std::string& name, const std::string& action) const {
    log("[audio] " + name + " -> " + action);
}

void Audio::playOneshot(const AudioEvent& event, int index, const std::string& name) {
    if (event.files.empty()) return;
    countFired(name);
    logEvent(name, "oneshot " + event.files.front());
    // Cutting the earlier voice and tagging the new one keeps a restarting sound from overlapping
    // itself. Without `restarts` the voices are untagged and may overlap.
    if (event.restarts) mixer_.stopTag(index, 0);
    playEventVoice(event, eventFile(event), false, event.volume, 0, event.restarts ? index : kNoTag);
}

void Audio::playRandom(const AudioEvent& event, int index, const std::string& name) {
    const std::size_t count = event.files.size();
    if (count == 0) return;
    RandomEventState& state = randomEvents_[index];
    state.children.resize(count);

    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < count; ++i) {
        // The last pick is barred only when there is another file to take. With 3 files, last pick
        // 1 and child 0 still sounding, just file 2 is left.
        const bool repeats = count >= 2 && state.lastPick == i;
        if (!repeats && !mixer_.voicePlays(state.children[i].voice, state.children[i].clip)) candidates.push_back(i);
    }
    if (candidates.empty()) return logEvent(name, "random: every child is still playing");

    const std::size_t pick = candidates[pickIndex(nextRandom(), candidates.size())];
    state.lastPick = pick;
    countFired(name);
    logEvent(name, "random " + event.files[pick]);
    const int voice = playEventVoice(event, eventFile(event, pick), false, event.volume, 0, kNoTag);
    // The clip is kept beside the voice number because the mixer can give that voice to another
    // sound; the child then no longer counts as playing.
    state.children[pick] = {voice, mixer_.voiceClip(voice)};
}

void Audio::playLoop(const AudioEvent& event, int index, const std::string& name) {
    if (event.files.empty()) return;
    mixer_.stopTag(index, 0);
    countFired(name);
    logEvent(name, "loop " + event.files.front());
    playEventVoice(event, eventFile(event), true, event.volume, event.fadeInMs, index);
}

void Audio::playDirect(const AudioEvent& event, const std::string& name) {
    if (event.files.empty()) return;
    const std::string& path = event.files.front();
    logEvent(name, "direct " + path);
    countFired(path);
    playSound(path, Bus::direct);
}

void Audio::playStopEvent(const AudioEvent& event, const std::string& name) {
    if (event.stopMode == StopMode::kMusic) {
        stopMusicByEvent(name);
    } else if (event.stopMode == StopMode::kEnvironments) {
        logEvent(name, "stop environments");
        stopEnvironments();
    } else if (event.stopTarget >= 0) {
        // stopTarget is an index into the event table and so also the tag of the target's voices.
        // The fade comes from the target, not from the stop event.
        const AudioEvent& target = events_.events()[event.stopTarget];
        logEvent(name, "stop " + target.name);
        mixer_.stopTag(event.stopTarget, static_cast<float>(target.fadeOutMs));
    }
}

int Audio::playEventVoice(const AudioEvent& event, const SoundFile& file, bool loop, float volume, int fadeInMs,
                          int tag) {
    const SoundClip* clip = cache_.get(file.path, file.fallback);
    if (!clip) return -1;
    return startVoice(*clip, {.bus = event.bus,
                              .loop = loop,
                              .volume = volume,
                              .pausable = true,
                              .tag = tag,
                              .fadeInMs = static_cast<float>(fadeInMs)});
}

void Audio::playEnvironment(const AudioEvent& event, int index) {
    if (index == environment_) return logEvent(event.name, "environment ignored (already playing)");

    // Must run before environment_ changes, since it takes the tag and the fade-out of the old
    // environment from there.
    stopEnvironments();
    environment_ = index;
    if (!event.files.empty()) playEventVoice(event, eventFile(event), true, event.volume, event.fadeInMs, index);
    if (!event.sweeteners.empty() && event.sweetenerMinMs >= 0 && event.sweetenerMaxMs > 0) {
        // With a range of 2000 to 6000 and a draw of 0.25, the first sweetener is due 3000 ms of
        // play time from now.
        nextSweetenerMs_ =
            event.sweetenerMinMs + playTimeMs_ + nextRandom() * (event.sweetenerMaxMs - event.sweetenerMinMs);
    }
    countFired(event.name);
    logEvent(event.name, "environment " + joinFileList(event.files));
}

void Audio::stopEnvironments() {
    if (environment_ >= 0) mixer_.stopTag(environment_, static_cast<float>(events_.events()[environment_].fadeOutMs));
    if (!ambient_.empty()) mixer_.stopTag(kAmbientTag, kAmbientFadeMs);
    environment_ = -1;
    ambient_.clear();
    // fireSweeteners indexes the event table with environment_ unchecked while a due time is set,
    // so the two have to be cleared together.
    nextSweetenerMs_.reset();
}

void Audio::fireSweeteners() {
    while (nextSweetenerMs_ && *nextSweetenerMs_ <= playTimeMs_) {
        const AudioEvent& event = events_.events()[environment_];
        const std::size_t pick = pickIndex(nextRandom(), event.sweeteners.size());
        // Variance only lowers the volume: 0.2 with a draw of 0.5 gives 0.9 of the event's volume.
        const float volume = (1 - static_cast<float>(nextRandom()) * event.volumeVariance) * event.volume;
        logEvent(event.name, "sweetener " + event.sweeteners[pick]);
        playEventVoice(event, resolveEventFile(event.sweeteners, event.sweetenerRes, pick), false, volume, 0, kNoTag);

        // The pause is added to the due time that has passed, not to the clock, so late calls
        // cause no drift. Due at 5000 and handled at 5010, a pause of 2000 leads to 7000.
        const double pauseMs = nextRandom() * (event.sweetenerMaxMs - event.sweetenerMinMs) + event.sweetenerMinMs;
        *nextSweetenerMs_ += std::max(pauseMs, kMinSweetenerPauseMs);
    }
}

void Audio::setAmbient(const std::string& name) {
    if (name.empty()) {
        if (!ambient_.empty() || environment_ >= 0) log("[audio] ambient stop");
        return stopEnvironments();
    }
    const std::string line = "[audio] ambient " + name;
    // The name alone is not enough: an ambient loop whose voice is gone can be started again under
    // the same name.
    if (name == ambient_ && mixer_.tagPlaying(kAmbientTag)) return log(line + " ignored (already playing)");

    stopEnvironments();
    const SoundClip* clip = cache_.get(name);
    if (!clip) {
        if (reported_.first("ambient:" + name)) log(line + " not started");
        return;
    }
    if (startVoice(*clip, {.bus = Bus::env, .loop = true, .tag = kAmbientTag, .fadeInMs = kAmbientFadeMs}) < 0) return;
    // Set only once a voice runs, so after a failed start the same name is tried afresh.
    ambient_ = name;
    countFired(name);
    log(line);
}

}  // namespace kestrel::audio
