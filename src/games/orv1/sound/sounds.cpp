/*
 * Turns the scripts' short sound names into files and passes sounds, music and ambience to the
 * audio engine. Sound effects go straight to the engine, while music goes through the world's
 * queue, which needs both audio and a first-game world. The checks for these are shared helpers
 * that log once and let the native return quietly, so a script runs on without sound.
 */
#include "games/orv1/sound/sounds.h"

#include "audio/audio.h"
#include "games/orv1/orv1_world.h"
#include "script/native.h"

namespace kestrel::script {
namespace {

struct SoundAlias {
    std::string_view name;
    std::string_view file;
};

// The entries whose name equals the file change nothing in the lookup, but they put the file on
// the preload list, which is built from this table.
constexpr SoundAlias kSoundAliases[] = {
    {"open", "window_open"},
    {"close", "window_close"},
    {"charopen", "character_dlog_open"},
    {"charclose", "character_dlog_close"},
    {"boat", "ship"},
    {"train", "train"},
    {"airship", "airship"},
    {"fanfare", "medal_fanfare"},
    {"mcfanfare", "win_game_fanfare"},
};

// File names, not short names: they are not looked up among the aliases.
constexpr std::string_view kMorePreloads[] = {"money_earned", "ui_click", "click_2"};

std::string sfxPath(std::string_view file) {
    return "audio/sfx/" + std::string(file) + ".ogg";
}

// The key joins native and kind, so one native can still warn about missing audio and later about
// a missing world.
void warnOnce(ScriptContext& context, std::string_view native, std::string_view kind, std::string_view remark) {
    context.logOnce("orv1-" + std::string(native) + "-" + std::string(kind),
                    "[orv1] " + std::string(native) + ": " + std::string(remark));
}

int playSound(NativeCall& call) {
    orv1PlaySound(call.context(), call.string(1));
    return 0;
}

int startMusic(NativeCall& call) {
    const std::string name = call.string(1);
    if (game::orv1::Orv1World* world = orv1MusicWorld(call.context(), call.name())) {
        // `orv1MusicWorld` returns a world only when there is audio, so the pointer can be
        // dereferenced without another test.
        game::orv1::AudioMusicSink sink(*call.context().audio);
        world->musicQueue.start(sink, name, call.context().clock.nowMs);
    }
    return 0;
}

int queueMusic(NativeCall& call) {
    const std::string name = call.string(1);
    const double delaySeconds = call.number(2);
    if (game::orv1::Orv1World* world = orv1MusicWorld(call.context(), call.name())) {
        game::orv1::AudioMusicSink sink(*call.context().audio);
        world->musicQueue.queue(sink, name, delaySeconds);
    }
    return 0;
}

int setAmbient(NativeCall& call) {
    const LuaValue ambience = call.table(1);
    const std::string name = ambience["name"].stringOrEmpty();
    const std::string loop = ambience["loop"].stringOrEmpty();
    game::orv1::Orv1World* world = orv1MusicWorld(call.context(), call.name());
    // The ambience is known by its name alone: the same name with another loop is ignored, so a
    // running loop is not started again. The empty name always goes through.
    if (!world || (!name.empty() && name == world->ambientName)) return 0;
    world->ambientName = name;
    // A name without a loop is still remembered, and the engine gets an empty path.
    call.context().audio->setAmbient(name.empty() || loop.empty() ? std::string() : sfxPath(loop));
    return 0;
}

constexpr Native kSoundNatives[] = {
    {"PlaySound", playSound},
    {"StartMusic", startMusic},
    {"QueueMusic", queueMusic},
    {"SetAmbient", setAmbient},
};

}  // namespace

// A name without an alias is taken as the file itself: "boat" gives "audio/sfx/ship.ogg",
// "ui_click" gives "audio/sfx/ui_click.ogg".
std::string orv1SoundPath(std::string_view name) {
    if (name.empty()) return {};
    for (const SoundAlias& alias : kSoundAliases) {
        if (alias.name == name) return sfxPath(alias.file);
    }
    return sfxPath(name);
}

bool orv1HasAudio(ScriptContext& context, std::string_view native) {
    if (context.audio) return true;
    warnOnce(context, native, "noaudio", "no audio service, silent");
    return false;
}

// Audio is tested first, so when both are missing only the audio warning appears.
game::orv1::Orv1World* orv1MusicWorld(ScriptContext& context, std::string_view native) {
    if (!orv1HasAudio(context, native)) return nullptr;
    game::orv1::Orv1World* world = game::orv1::currentWorld(context);
    if (!world) warnOnce(context, native, "noworld", "no Orvanti 1 world, silent");
    return world;
}

void orv1PlaySound(ScriptContext& context, std::string_view name) {
    const std::string path = orv1SoundPath(name);
    // The warning goes under "PlaySound" whoever calls, so the money display's sound and the
    // script native share one.
    if (!path.empty() && orv1HasAudio(context, "PlaySound")) context.audio->playFile(path);
}

std::vector<audio::SoundFile> orv1SoundPreloads() {
    std::vector<audio::SoundFile> files;
    for (const SoundAlias& alias : kSoundAliases) files.push_back({sfxPath(alias.file), {}});
    for (const std::string_view file : kMorePreloads) files.push_back({sfxPath(file), {}});
    return files;
}

void registerOrv1SoundNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kSoundNatives);
}

}  // namespace kestrel::script
