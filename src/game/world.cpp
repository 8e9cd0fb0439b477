#include "game/world.h"

#include "audio/audio.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {

void World::setActive(bool active, double /*nowMs*/) {
    context_.windows.dispatchForeground(active);
    if (context_.audio) {
        context_.audio->setForeground(active);
    } else {
        postSoundEvent(active ? "Unpause" : "Pause");
    }
}

void World::postSoundEvent(const std::string& name) {
    context_.postSoundEvent(name);
}

}  // namespace kestrel::game
