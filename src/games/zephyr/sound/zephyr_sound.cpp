/*
 * Each tracked voice has a shared `Sound`, which can sit in several places at once: `playing_`,
 * the current music or voice-over, the fades and the sounds to stop. Effects and music start at
 * once, while voice-overs wait in `queue_` for `update`. Endings are flagged through `finished`,
 * and `update` then clears them from `playing_`. Without regular updates no queued voice-over
 * starts, no fade moves and a replaced track plays on.
 */
#include "games/zephyr/sound/zephyr_sound.h"

#include <algorithm>

#include "audio/audio.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kOggMark = ".ogg";

}  // namespace

// Every holder is walked because `forgetSounds` empties `playing_`, after which a track or
// voice-over may be known only to the others. A voice held twice is stopped twice.
ZephyrSound::~ZephyrSound() {
    if (!audio_) return;
    for (const SoundPtr& sound : playing_) stopVoice(sound->voice);
    for (const SoundPtr& sound : toStop_) stopVoice(sound->voice);
    for (const Fade& fade : fades_) stopVoice(fade.sound->voice);
    if (music_) stopVoice(music_->voice);
    if (voiceOver_) stopVoice(voiceOver_->voice);
}

bool ZephyrSound::acceptsFile(const std::string& file) {
    if (file.empty()) return false;
    // The mark may stand anywhere and its case counts: "a.ogg.bak" passes, "A.OGG" does not.
    if (file.size() >= kOggMark.size() && file.find(kOggMark) != std::string::npos) return true;
    if (audio_ && reportedNames_.insert(file).second) {
        audio_->log("[zephyr-audio] '" + file + "' has no .ogg extension: silent");
    }
    return false;
}

ZephyrSound::SoundPtr ZephyrSound::startVoice(const std::string& file, int group, bool loop, float volume,
                                              bool cached) {
    if (!audio_ || !acceptsFile(file)) return nullptr;
    const audio::Bus bus = group == kMusicGroup ? audio::Bus::music : audio::Bus::sfx;
    // A track is long, and plays once from its start: it is decoded as it sounds rather than before.
    const int voice =
        cached ? audio_->playVoice(file, bus, loop, volume, true) : audio_->streamVoice(file, bus, loop, volume);
    if (voice == 0) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->file = file;
    sound->group = group;
    sound->voice = voice;
    sound->volume = volume;
    sound->loop = loop;
    return sound;
}

bool ZephyrSound::playMusic(const std::string& file, bool loop, bool fade) {
    // The name alone decides, so asking for the current track with another `loop` value changes
    // nothing.
    if (music_ && music_->file == file) return true;
    if (!audio_) return false;
    const bool fadeIn = fade && !audio_->muted();
    SoundPtr sound = startVoice(file, kMusicGroup, loop, fadeIn ? 0.0f : 1.0f, false);
    // The new track starts before the old one is touched, so a failed start leaves the old music
    // playing.
    if (!sound) return false;
    playing_.push_back(sound);
    if (fade) {
        // When muted, `startFade` queues the old track to be stopped instead, and the new one has
        // already started at full volume. With no old track it does nothing.
        startFade(music_, false);
        if (fadeIn) fades_.push_back({sound, true, -1});
    } else if (music_) {
        music_->finished = true;
        toStop_.push_back(music_);
    }
    music_ = std::move(sound);
    return true;
}

bool ZephyrSound::playSfx(const std::string& file, bool loop) {
    return startSfx(file, loop) != 0;
}

int ZephyrSound::startSfx(const std::string& file, bool loop) {
    SoundPtr sound = startVoice(file, kEffectGroup, loop, 1.0f, true);
    if (!sound) return 0;
    playing_.push_back(sound);
    return sound->voice;
}

bool ZephyrSound::playFile(const std::string& file) {
    if (!audio_ || !acceptsFile(file)) return false;
    audio_->playFile(file);
    return true;
}

bool ZephyrSound::preload(const std::string& file) {
    if (!audio_ || !acceptsFile(file)) return false;
    return audio_->cache().get(file) != nullptr;
}

void ZephyrSound::queueVoiceOver(const std::string& file, bool interrupt, bool skipWhenQueued) {
    if (!audio_ || !acceptsFile(file)) return;
    if (!audio_->cache().get(file)) return;
    // Tested before the purge, so with both flags set a waiting queue blocks the interruption too.
    // A voice-over that is already playing does not count as queued.
    if (skipWhenQueued && !queue_.empty()) return;
    if (interrupt) purgeVoiceOvers();
    auto sound = std::make_shared<Sound>();
    sound->file = file;
    sound->voiceOver = true;
    queue_.push_back(std::move(sound));
}

void ZephyrSound::forgetSounds() {
    for (const SoundPtr& sound : playing_) {
        // One-shot effects are left to ring out. Music and the current voice-over stay reachable
        // through their own pointers, but `pauseSounds` no longer finds them.
        if (sound->loop && sound->group == kEffectGroup && !sound->finished) toStop_.push_back(sound);
    }
    playing_.clear();
}

void ZephyrSound::purgeVoiceOvers() {
    if (voiceOver_) stopSound(*voiceOver_);
    voiceOver_.reset();
    queue_.clear();
}

void ZephyrSound::pauseSounds(bool pause, int group) {
    if (!audio_) return;
    for (const SoundPtr& sound : playing_) {
        if (sound->voice != 0 && (group < 0 || sound->group == group)) audio_->setVoicePaused(sound->voice, pause);
    }
}

void ZephyrSound::stopVoice(int voice) {
    if (audio_ && voice != 0) audio_->stopVoice(voice);
}

void ZephyrSound::stopSound(Sound& sound) {
    stopVoice(sound.voice);
    sound.finished = true;
}

bool ZephyrSound::startFade(const SoundPtr& sound, bool fadingIn) {
    if (!sound) return false;
    // Muted, a fade-out becomes a stop at the next update and a fade-in is refused; both return
    // false.
    if (!audio_ || audio_->muted()) {
        if (!fadingIn) {
            sound->finished = true;
            toStop_.push_back(sound);
        }
        return false;
    }
    fades_.push_back({sound, fadingIn, -1});
    return true;
}

void ZephyrSound::update(double nowMs) {
    if (!audio_) return;
    // Ended voices are noted first, so that a finished voice-over makes room for the next in the
    // same update. Fades come last and drop the sounds just stopped.
    noteEndedVoices();
    startQueuedVoiceOver();
    std::erase_if(playing_, [this](const SoundPtr& sound) {
        if (!sound->finished) return false;
        stopVoice(sound->voice);
        return true;
    });
    for (const SoundPtr& sound : toStop_) stopSound(*sound);
    toStop_.clear();
    stepFades(nowMs);
}

void ZephyrSound::noteEndedVoices() {
    for (const SoundPtr& sound : playing_) {
        if (sound->finished || sound->voice == 0 || !audio_->isVoiceDone(sound->voice)) continue;
        sound->finished = true;
        if (sound == voiceOver_) voiceOver_.reset();
    }
    // Catches a voice-over that `forgetSounds` took out of `playing_`, which would otherwise block
    // the queue.
    if (voiceOver_ && !voiceOver_->finished && audio_->isVoiceDone(voiceOver_->voice)) {
        voiceOver_->finished = true;
        voiceOver_.reset();
    }
    // The ended track stays in `music_`, which keeps `playMusic` from restarting it.
    if (music_ && !music_->finished && audio_->isVoiceDone(music_->voice)) music_->finished = true;
}

void ZephyrSound::startQueuedVoiceOver() {
    if (voiceOver_ || queue_.empty()) return;
    const SoundPtr queued = queue_.front();
    // Removed before the start is tried, so a file that fails is dropped and the next one gets its
    // turn at the next update.
    queue_.pop_front();
    SoundPtr sound = startVoice(queued->file, kEffectGroup, false, 1.0f, true);
    if (!sound) return;
    sound->voiceOver = true;
    playing_.push_back(sound);
    voiceOver_ = std::move(sound);
}

void ZephyrSound::stepFades(double nowMs) {
    std::erase_if(fades_, [&](Fade& fade) {
        Sound& sound = *fade.sound;
        if (sound.finished || sound.voice == 0 || audio_->isVoiceDone(sound.voice)) return true;
        if (fade.startMs < 0) fade.startMs = nowMs;
        // Clamped to 0 to 1. After 250 ms `t` is 0.25: a fade-in has volume 0.0625, and a fade-out
        // 0.75 squared, 0.5625.
        const double t = std::min(std::max(nowMs - fade.startMs, 0.0) / kFadeMs, 1.0);
        const double m = fade.fadingIn ? t : 1 - t;
        sound.volume = static_cast<float>(m * m);
        audio_->setVoiceVolume(sound.voice, sound.volume);
        if (t < 1) return false;
        if (!fade.fadingIn) stopSound(sound);
        return true;
    });
}

}  // namespace kestrel::games::zephyr
