/*
 * Takes one run from its options to its exit code. The preflight comes first and may end the run
 * there; otherwise a session is set up, runs frame by frame until it stops, and supplies the exit
 * code. The launcher and the saved choice are handed the same options that the session is built
 * from, so the session must be constructed after them.
 */
#include "app/app.h"

#include <cstdio>

#include "app/library/commands.h"
#include "app/library/game_finder.h"
#include "app/session.h"
#include "base/log.h"
#include "platform/console.h"

namespace kestrel::app {

int App::run() {
    if (const EarlyExit exit = preflight()) return *exit;
    Session session(options_, hold_);
    if (const EarlyExit exit = session.setup()) return *exit;
    while (session.running()) session.frame();
    // Kept in a member because the session is gone once this method returns.
    restartRequested_ = session.restartRequested();
    return session.finish();
}

bool App::takeRestart(Options& next) const {
    // `next` stays untouched when no restart was asked for.
    if (restartRequested_) next = options_;
    return restartRequested_;
}

EarlyExit App::preflight() {
    openLog();
    // Each command ends the run, so an earlier one in this order hides those after it.
    if (!options_.importPrefs.empty()) return importPrefs(options_.importPrefs);
    if (!options_.addGame.empty()) return addGame(options_.addGame);
    if (!options_.pickGame.empty()) return pickGame();
    if (options_.noAssets) {
        logError("--no-assets: showing the test scene\n");
        return std::nullopt;
    }
    // A given assets folder skips both the saved choice and the launcher, even with --finder.
    return options_.assets.empty() ? chooseGame() : std::nullopt;
}

int App::pickGame() const {
    if (const GameVariant* variant = findVariant(options_.pickGame)) return probeVariant(*variant, options_.pickDir);
    logError("unknown --pick-game '%s'\n", options_.pickGame.c_str());
    return kExitBadInput;
}

EarlyExit App::chooseGame() {
    if (options_.finder) return runLauncher();
    if (!options_.isAutomatedRun()) return loadSavedChoice(options_) ? std::nullopt : runLauncher();
    logError(
        "no game assets found: showing the test scene (an automated run never opens the launcher); pass --assets "
        "<dir>\n");
    return std::nullopt;
}

EarlyExit App::runLauncher() {
    std::string message;
    const FinderOutcome outcome = runGameFinder(options_, message);
    if (outcome == FinderOutcome::kPicked) return std::nullopt;
    if (outcome == FinderOutcome::kError) {
        logError("[finder] %s\n", message.c_str());
        if (!options_.headless) showErrorBox(kProgramName, message);
        return kExitFailure;
    }
    // Leaving the launcher is no failure, whether it was asked for or opened for want of a saved
    // choice.
    if (!options_.finder) {
        logInfo("[app] exit: the launcher was closed without a pick\n");
    } else if (!message.empty()) {
        logInfo("[finder] %s\n", message.c_str());
    }
    return kExitSuccess;
}

void App::openLog() const {
    setLogMouseMoves(options_.logInput);
    std::string error;
    if (options_.log.empty() || openLogFile(options_.log, error)) return;
    // Not through the logger: this line is about the logger itself, and a box follows in its place.
    std::fprintf(stderr, "%s (continuing without a log file)\n", error.c_str());
    if (!options_.headless) showWarningBox(kProgramName, error + "\n\nThe game will run without a log file.");
}

}  // namespace kestrel::app
