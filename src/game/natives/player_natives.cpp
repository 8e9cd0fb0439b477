/*
 * Serves three script calls: two write to the user store and one gives the current local time. The
 * arguments are read before the store is checked, so that happens even without one.
 */
#include "game/natives/player_natives.h"

#include <ctime>

#include "base/local_time.h"
#include "sdk/user/user_store.h"

namespace kestrel::script {

int renamePlayer(NativeCall& call) {
    const int index = call.integer(1);
    const std::string name = call.string(2);
    sdk::UserStore* const users = call.context().userStore.get();
    // A missing store ends the condition early and is not logged as a rejection.
    if (users && !users->renameUser(index, name)) {
        call.context().log.log("[user] " + std::string(call.name()) + ": rejected (index " + std::to_string(index) +
                               " or the name)");
    }
    return 0;
}

int timeStamp(NativeCall& call) {
    return call.results(formatLocalTime("%Y.%m.%d-%H.%M.%S", std::time(nullptr)));
}

int setGameMode(NativeCall& call) {
    const int mode = call.integer(1);
    if (sdk::UserStore* const users = call.context().userStore.get()) users->setPref("gamemode", std::to_string(mode));
    return 0;
}

}  // namespace kestrel::script
