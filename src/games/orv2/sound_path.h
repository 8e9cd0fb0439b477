#pragma once

#include <string>
#include <string_view>

namespace kestrel::script {

struct ScriptContext;

/// The second game's sound names: a bare name lives in "sfx/", and a name without an extension is an Ogg file.
std::string orv2SoundPath(std::string_view name);

/// Whether the context has audio. Without it the native's warning is logged once in the run.
bool orv2HasAudio(ScriptContext& context, std::string_view native);

}  // namespace kestrel::script
