/*
 * Holds the levels, pauses, frame clock and prefetch list of Audio, and writes its diagnostics.
 * The setters store a value and pass it on to the mixer, with levels turned into bus gains on the
 * way. update is the step that runs each frame: it advances the clocks, mixes into a scratch
 * buffer while the audio is self-clocked, and then clears away what has ended.
 */
#include "audio/audio.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "audio/event_table.h"
#include "audio/music_track.h"
#include "base/log.h"
#include "base/numbers.h"

namespace kestrel::audio {
namespace {

constexpr std::size_t kScratchFrames = 4096;

/// Spreads a small seed over the whole state, which must not be 0.
constexpr std::uint64_t randomStateOf(std::uint32_t seed) {
    // Setting the lowest bit rules out 0, a state that xorshift can never leave.
    return ((seed * std::uint64_t{0xBF58476D1CE4E5B9}) ^ 0x9E3779B97F4A7C15) | 1;
}

std::int64_t clockFrames(double ms) {
    return saturate<std::int64_t>(std::floor(ms * kSampleRate / 1000));
}

const char* pauseWord(bool inBackground, bool gamePaused) {
    if (inBackground) return gamePaused ? "focus+game" : "focus";
    return gamePaused ? "game" : "none";
}

void appendFiles(std::vector<SoundFile>& list, const std::vector<std::string>& names,
                 const std::vector<SoundFile>& pairs) {
    for (std::size_t i = 0; i < names.size(); ++i) list.push_back(resolveEventFile(names, pairs, i));
}

/// A silent event on the direct bus is named after a file that the game plays by its path.
void appendNamesake(std::vector<SoundFile>& list, const std::string& name) {
    constexpr std::string_view kExtension = ".ogg";
    // The size test leaves out a name that is nothing but the extension. A name such as
    // sfx_typing_a becomes sfx/sfx_typing_a.ogg.
    if (name.size() > kExtension.size() && name.ends_with(kExtension)) {
        list.push_back({name});
    } else if (name.starts_with("sfx_typing_")) {
        list.push_back({"sfx/" + name + ".ogg"});
    }
}

}  // namespace

// cache_ is built from log_, so log_ must stay declared before it in the class. The body then
// gives the mixer the default levels.
Audio::Audio(Loader loader, const EventTable& events, LogFunction log, std::uint32_t seed)
    : log_(log ? std::move(log) : LogFunction(app::writeLogLines)),
      events_(events),
      cache_(std::move(loader), log_),
      randomState_(randomStateOf(seed)) {
    applyLevels();
}

// Defaulted here, where music_track.h is included, because destroying tracks_ needs the complete
// MusicTrack.
Audio::~Audio() = default;

void Audio::setLevels(float sfx, float music, float env, bool muted) {
    sfxLevel_ = sfx;
    musicLevel_ = music;
    envLevel_ = env;
    muted_ = muted;
    applyLevels();
}

void Audio::setSquaredCurve(bool squared) {
    squaredCurve_ = squared;
    applyLevels();
}

void Audio::applyLevels() {
    // On the squared curve a level of 0.5 gives a gain of 0.25.
    const auto gainOf = [&](float level) { return squaredCurve_ ? level * level : level; };
    const Mixer::Guard guard(mixer_);
    mixer_.setBusGain(Bus::sfx, gainOf(sfxLevel_));
    mixer_.setBusGain(Bus::music, gainOf(musicLevel_));
    mixer_.setBusGain(Bus::env, gainOf(envLevel_));
    // The direct bus follows the sfx level but stops at 1: a level of 1.5 gives sfx 1.5 and direct
    // 1 on the plain curve. Muting acts on the master gain alone, so the bus gains stay as they
    // are.
    mixer_.setBusGain(Bus::direct, gainOf(std::min(sfxLevel_, 1.0f)));
    mixer_.setMasterGain(muted_ ? 0.0f : 1.0f);
}

void Audio::setForeground(bool foreground) {
    inBackground_ = !foreground;
    mixer_.setInBackground(inBackground_);
}

void Audio::setGamePaused(bool paused) {
    gamePaused_ = paused;
    mixer_.setGamePaused(paused);
}

void Audio::prefetch(std::function<void()> startHook, const std::vector<SoundFile>& extra) {
    std::vector<SoundFile> files = prefetchList();
    files.insert(files.end(), extra.begin(), extra.end());
    cache_.startPrefetch(files, std::move(startHook));
}

// Duplicates are not removed. A direct event adds only its first file, by its plain name and
// without resolveEventFile, and kinds that reach the default case add nothing.
std::vector<SoundFile> Audio::prefetchList() const {
    std::vector<SoundFile> list;
    for (const AudioEvent& event : events_.events()) {
        switch (event.kind) {
            case EventKind::oneshot:
            case EventKind::random:
            case EventKind::loop:
            case EventKind::environment:
                appendFiles(list, event.files, event.fileRes);
                appendFiles(list, event.sweeteners, event.sweetenerRes);
                break;
            case EventKind::direct:
                if (!event.files.empty()) list.push_back({event.files.front()});
                break;
            case EventKind::none:
                if (event.bus == Bus::direct) appendNamesake(list, event.name);
                break;
            default: break;
        }
    }
    return list;
}

void Audio::update(double nowMs) {
    cache_.reportPrefetch();
    // The first call ties the frame clock to what is already mixed. At clock frame 1000 with 200
    // frames mixed, the base is 800, so nothing is due yet: 1000 - 800 - 200 = 0.
    if (!lastClockMs_) frameBase_ = clockFrames(nowMs) - static_cast<std::int64_t>(mixer_.framesMixed());
    const double elapsedMs = nowMs - lastClockMs_.value_or(nowMs);
    lastClockMs_ = nowMs;
    // A clock that steps back adds no time, and either pause stops the count.
    if (!inBackground_ && !gamePaused_) playTimeMs_ += std::max(elapsedMs, 0.0);

    fireSweeteners();
    // Mixing comes before the two cleanups, so that they can already find what ended in this mix.
    if (selfClocked_) mixUpTo(nowMs);
    reclaimTracks();
    // Erasing an entry also frees the clip or stream that it owns, so it has to stay while its
    // voice is live.
    std::erase_if(handles_, [&](const auto& handle) { return !isLive(handle.second); });
}

void Audio::mixUpTo(double nowMs) {
    // Two floats for each frame.
    scratch_.resize(2 * kScratchFrames);
    // Signed, because the mixer can be ahead of the clock, and then nothing is mixed. 10000 frames
    // due are mixed as 4096, 4096 and 1808, after which due is negative and the loop ends.
    std::int64_t due = clockFrames(nowMs) - frameBase_ - static_cast<std::int64_t>(mixer_.framesMixed());
    for (; due > 0; due -= std::int64_t{kScratchFrames}) {
        mixer_.mix(scratch_.data(), std::min(static_cast<std::size_t>(due), kScratchFrames));
    }
}

std::string Audio::describe() const {
    std::string text = format("audio levels sfx=%.3f music=%.3f env=%.3f mute=%d pause=%s\n", sfxLevel_, musicLevel_,
                              envLevel_, muted_, pauseWord(inBackground_, gamePaused_));
    text += "audio music " + describeMusic() + "\n";

    const std::string ambient = ambient_.empty() ? "none" : ambient_;
    // environment_ is an index into the events, and -1 lets the ambient file or "none" show
    // instead.
    text += "audio env " + (environment_ >= 0 ? events_.events()[environment_].name : ambient) + "\n";
    text += describeLoops();

    text += fired_.empty() ? "audio fired none" : "audio fired";
    for (const auto& [name, count] : fired_) text += " " + name + "=" + std::to_string(count);
    return text + "\n";
}

std::string Audio::describeLoops() const {
    // A multiset sorts the lines and keeps one for each of two playing loops that share a name.
    std::multiset<std::string> names;
    int index = 0;
    for (const AudioEvent& event : events_.events()) {
        if (event.kind == EventKind::loop && mixer_.tagPlaying(index)) names.insert(event.name);
        // The index serves as the mixer's tag for an event, so it has to count the events that are
        // not loops as well.
        ++index;
    }

    std::string text;
    for (const std::string& name : names) text += "audio loop " + name + "\n";
    return text;
}

/// xorshift64*
double Audio::nextRandom() {
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    // The shift keeps the top 53 bits, as many as a double holds exactly. The largest result is
    // therefore 1 - 2^-53, which stays below 1.
    return static_cast<double>((randomState_ * 0x2545F4914F6CDD1D) >> 11) * 0x1p-53;
}

}  // namespace kestrel::audio
