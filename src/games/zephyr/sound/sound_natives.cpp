/*
 * Binds the scripts' sound calls to the world's `ZephyrSound`. The calls that play, purge or pause
 * look the world up afresh and do nothing when there is none. Muting and saving volumes bypass the
 * world: they work on the stored preferences, and muting also on the audio engine. The binding
 * also routes the window manager's sounds to the same player.
 */
#include "audio/audio.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/zephyr_world.h"
#include "script/audio_prefs.h"
#include "script/native.h"
#include "sdk/user/user_store.h"
#include "ui/volume_sliders.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

// The sound natives of the spin-off.
namespace kestrel::games::zephyr {
namespace {

/// The options screen's two sliders, in the order they are stored.
constexpr std::string_view kVolumeSliderNames[] = {"options_sfxlevel_slider", "options_musiclevel_slider"};

// Null when the context has no world, so callers must test the result.
ZephyrSound* soundOf(const script::NativeCall& call) {
    ZephyrWorld* world = findZephyrWorld(call.context());
    return world ? &world->sound : nullptr;
}

/// The default when the argument is not given.
bool optionalBoolean(const script::NativeCall& call, int position, bool fallback) {
    return call.has(position) ? call.boolean(position) : fallback;
}

int playSfx(script::NativeCall& call) {
    const std::string file = call.string(1);
    const bool loop = optionalBoolean(call, 2, false);
    if (ZephyrSound* sound = soundOf(call)) sound->playSfx(file, loop);
    return 0;
}

int playMusic(script::NativeCall& call) {
    const std::string file = call.string(1);
    const bool loop = optionalBoolean(call, 2, false);
    const bool fade = optionalBoolean(call, 3, false);
    if (ZephyrSound* sound = soundOf(call)) sound->playMusic(file, loop, fade);
    return 0;
}

int playVo(script::NativeCall& call) {
    const std::string file = call.string(1);
    const bool interrupt = optionalBoolean(call, 2, false);
    const bool skipWhenQueued = optionalBoolean(call, 3, false);
    // This only queues the file; the player starts it in an update that finds no voice-over
    // running.
    if (ZephyrSound* sound = soundOf(call)) sound->queueVoiceOver(file, interrupt, skipWhenQueued);
    return 0;
}

int purgeVoQueue(script::NativeCall& call) {
    if (ZephyrSound* sound = soundOf(call)) sound->purgeVoiceOvers();
    return 0;
}

int purgeSounds(script::NativeCall& call) {
    if (ZephyrSound* sound = soundOf(call)) sound->forgetSounds();
    return 0;
}

// With no arguments this resumes everything tracked: `pause` defaults to false, and group -1
// matches every group.
int pauseSounds(script::NativeCall& call) {
    const bool pause = optionalBoolean(call, 1, false);
    const int group = call.has(2) ? call.integer(2) : -1;
    if (ZephyrSound* sound = soundOf(call)) sound->pauseSounds(pause, group);
    return 0;
}

int toggleSoundMute(script::NativeCall& call) {
    script::ScriptContext& context = call.context();
    if (!context.userStore) return 0;
    // Anything but "1" counts as sound on, so a stored "0" makes `off` true and is replaced by
    // "1".
    const bool off = context.userStore->pref("soundoff") != "1";
    context.userStore->setPref("soundoff", off ? "1" : "0");
    if (audio::Audio* audio = context.audio) {
        // The three levels are handed back as read; only the mute flag changes.
        audio->setLevels(audio->sfxLevel(), audio->musicLevel(), audio->envLevel(), off);
    }
    return 0;
}

int saveVolumes(script::NativeCall& call) {
    script::ScriptContext& context = call.context();
    if (!context.userStore) return 0;
    for (const std::string_view name : kVolumeSliderNames) {
        const ui::VolumeSlider* row = ui::findVolumeSlider(name);
        const auto* slider = ui::findAs<ui::SliderWindow>(context.windows, name);
        // A slider that is not found leaves its stored preference as it was, and the other one is
        // still saved.
        if (!row || !slider) continue;
        context.userStore->setPref(row->prefKey, std::to_string(script::levelToPerMille(slider->value())));
    }
    return 0;
}

constexpr script::Native kSoundNatives[] = {
    {"PlaySFX", playSfx},
    {"PlayMusic", playMusic},
    {"PlayVO", playVo},
    {"PurgeVOQueue", purgeVoQueue},
    {"PurgeSounds", purgeSounds},
    {"PauseSounds", pauseSounds},
    {"ToggleSoundMute", toggleSoundMute},
    {"SaveVolumes", saveVolumes},
};

}  // namespace

void bindSoundNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kSoundNatives);
    // The hook holds `context` by reference, so the context must outlive the hook's use. The world
    // is looked up at each sound, so no pointer to it is kept. Sounds started through `playFile`
    // are untracked: pausing or forgetting sounds does not reach them.
    context.windows.soundHook = [&context](const std::string& file, bool /*rollover*/) {
        if (ZephyrWorld* world = findZephyrWorld(context)) world->sound.playFile(file);
    };
}

}  // namespace kestrel::games::zephyr
