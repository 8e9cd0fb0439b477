/*
 * Turns script sound names into file paths, so "click" becomes "sfx/click.ogg" while "music/a.mp3"
 * stays as it is, and reports missing audio once per native.
 */
#include "games/orv2/sound_path.h"

#include "script/script_context.h"

namespace kestrel::script {
namespace {

bool hasExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const auto slash = name.rfind('/');
    // A dot before the last slash belongs to a directory: "set.old/theme" has no extension and
    // gets ".ogg".
    return slash == std::string_view::npos || dot > slash;
}

}  // namespace

std::string orv2SoundPath(std::string_view name) {
    if (name.empty()) return {};
    std::string path = name.find('/') == std::string_view::npos ? "sfx/" + std::string(name) : std::string(name);
    if (!hasExtension(name)) path += ".ogg";
    return path;
}

bool orv2HasAudio(ScriptContext& context, std::string_view native) {
    if (context.audio) return true;
    const std::string name(native);
    context.logOnce("orv2-" + name + "-noaudio", "[orv2] " + name + ": no audio service, silent");
    return false;
}

}  // namespace kestrel::script
