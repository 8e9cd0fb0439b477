/*
 * Lets the second game's scripts play and preload sounds and steer music and ambience through the
 * context's audio. Each native returns 0, and where audio is absent it does nothing further.
 * `registerOrv2AudioNatives` binds them all from one table.
 */
#include "audio/audio.h"
#include "games/orv2/orv2_world.h"
#include "games/orv2/registrars.h"
#include "games/orv2/sound_path.h"
#include "script/native.h"

namespace kestrel::script {
namespace {

int playSound(NativeCall& call) {
    const std::string path = orv2SoundPath(call.string(1));
    // An empty path ends the call before audio is even asked about.
    if (path.empty()) return 0;
    if (orv2HasAudio(call.context(), "PlaySound")) call.context().audio->playFile(path);
    return 0;
}

int loadSound(NativeCall& call) {
    const std::string path = orv2SoundPath(call.string(1));
    // The result is dropped, as the call is made only to have the cache fetch the sound ahead of
    // its use.
    if (!path.empty() && call.context().audio) call.context().audio->cache().get(path, {});
    return 0;
}

int setMusicState(NativeCall& call) {
    const std::string state = call.string(1);
    const std::string track = call.string(2);
    ScriptContext& context = call.context();
    if (!orv2HasAudio(context, "SetMusicState")) return 0;
    // The music state belongs to the world and not to the audio object, so `setState` needs both.
    // Without a world the call logs under a fixed key and leaves the music as it was.
    game::orv2::Orv2World* world = game::orv2::orv2World(context);
    if (!world) {
        context.logOnce("orv2-SetMusicState-noworld", "[orv2] SetMusicState: no Orvanti 2 world, silent");
        return 0;
    }
    world->music.setState(*context.audio, state, track);
    return 0;
}

int setAmbient(NativeCall& call) {
    const std::string name = call.string(1);
    if (orv2HasAudio(call.context(), "SetAmbient")) call.context().audio->setAmbient(name);
    return 0;
}

int pauseMusic(NativeCall& call) {
    if (orv2HasAudio(call.context(), "PauseMusic")) call.context().audio->setMusicPaused(true);
    return 0;
}

int resumeMusic(NativeCall& call) {
    if (orv2HasAudio(call.context(), "ResumeMusic")) call.context().audio->setMusicPaused(false);
    return 0;
}

constexpr Native kAudioNatives[] = {
    {"PlaySound", playSound},   {"LoadSound", loadSound},   {"SetMusicState", setMusicState},
    {"SetAmbient", setAmbient}, {"PauseMusic", pauseMusic}, {"ResumeMusic", resumeMusic},
};

}  // namespace

void registerOrv2AudioNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kAudioNatives);
}

}  // namespace kestrel::script
