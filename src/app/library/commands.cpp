/*
 * Carries out the library's commands and turns each outcome into a message and an exit code.
 * Adding a game loads the list and may change it, probing a folder works without the list, and an
 * import is refused with a failure code.
 */
#include "app/library/commands.h"

#include <cstdio>

#include "app/exit_codes.h"
#include "app/folders.h"
#include "app/library/game_library.h"
#include "base/log.h"
#include "base/paths.h"

namespace kestrel::app {

int addGame(const std::string& folder) {
    using Status = AddGameResult::Status;
    GameLibrary library = loadGameLibrary();
    // Made absolute here, because a relative folder has a meaning only in this run's working
    // directory.
    const AddGameResult result = addGameFolder(library, utf8Path(absolutePath(folder)));
    // Writes out buffered output before any of the messages below.
    std::fflush(stdout);
    if (result.status == Status::kNoGame) {
        logError("no supported game found in '%s' (pass the install folder, the one containing 'assets')\n",
                 folder.c_str());
        return kExitNoGame;
    }
    if (result.status == Status::kNotSaved) {
        logError("the game was recognised but the list could not be saved: %s\n", result.error.c_str());
        return kExitFailure;
    }

    // A game was recognised if this point is reached, so there is a variant to name. The copy
    // gives printf the terminated text it needs.
    const std::string title(result.variant->shortTitle);
    if (result.status == Status::kAdded) {
        std::printf("added %s (%s)\n", title.c_str(), result.assets.c_str());
    } else {
        std::printf("%s is already in the list\n", title.c_str());
    }
    return kExitSuccess;
}

int probeVariant(const GameVariant& variant, const std::string& folder) {
    const FolderCheck check = checkGameFolder(folder, &variant);
    if (!check.variant) {
        logError("[finder] %s\n", check.problem.c_str());
        return kExitNoGame;
    }
    logInfo("[finder] %s is playable (%s)\n", std::string(variant.shortTitle).c_str(), check.assets.c_str());
    return kExitSuccess;
}

int importPrefs(const std::string& file) {
    logError("this version cannot import '%s': nothing was changed\n", file.c_str());
    return kExitFailure;
}

}  // namespace kestrel::app
