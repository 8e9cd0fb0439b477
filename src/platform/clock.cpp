/*
 * Takes time and sleep from SDL, whose ticks count from its initialisation.
 */
#include "platform/clock.h"

#include <SDL3/SDL.h>

namespace kestrel::platform {

std::uint64_t ticksMs() {
    return SDL_GetTicks();
}

void sleepMs(int milliseconds) {
    SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace kestrel::platform
