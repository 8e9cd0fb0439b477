#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/types.h"

struct lua_State;

namespace kestrel::game::orv1 {
class Orv1World;
}

/// The first game's road from a short sound name to a file, and its sound natives.
namespace kestrel::script {

struct ScriptContext;

/// "audio/sfx/" + the file of the name, or of its alias, + ".ogg"; empty for the empty name.
std::string orv1SoundPath(std::string_view name);

/// False without audio, after a warning once for each native.
bool orv1HasAudio(ScriptContext& context, std::string_view native);

/// The world whose music the native drives; null, after a warning once for each native, without audio or without a
/// first-game world.
game::orv1::Orv1World* orv1MusicWorld(ScriptContext& context, std::string_view native);

/// Plays a short name once. The empty name plays nothing and warns nothing.
void orv1PlaySound(ScriptContext& context, std::string_view name);

/// What the prefetch decodes ahead besides the event table: the alias files and three more.
std::vector<audio::SoundFile> orv1SoundPreloads();

/// `PlaySound`, `StartMusic`, `QueueMusic`, `SetAmbient`.
void registerOrv1SoundNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
