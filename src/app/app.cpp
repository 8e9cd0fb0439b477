#include "app/app.h"

#include "app/session.h"
#include "base/log.h"
#include "platform/console.h"

namespace kestrel::app {

int App::run() {
    if (const EarlyExit exit = preflight()) return *exit;
    Session session(options_);
    if (const EarlyExit exit = session.setup()) return *exit;
    while (session.running()) session.frame();
    restartRequested_ = session.restartRequested();
    return session.finish();
}

bool App::takeRestart(Options& next) const {
    if (restartRequested_) next = options_;
    return restartRequested_;
}

EarlyExit App::preflight() {
    openLog();
    if (!options_.importPrefs.empty() || !options_.addGame.empty() || !options_.pickGame.empty()) {
        logError("this version has no game library and no profile import\n");
        return kExitFailure;
    }
    if (options_.noAssets) {
        logError("--no-assets: showing the test scene\n");
    } else if (options_.assets.empty()) {
        logError(
            "no game assets found: showing the test scene (an automated run never opens the launcher); pass --assets "
            "<dir>\n");
    }
    return std::nullopt;
}

void App::openLog() const {
    setLogMouseMoves(options_.logInput);
    std::string error;
    if (options_.log.empty() || openLogFile(options_.log, error)) return;
    logError("%s (continuing without a log file)\n", error.c_str());
    if (!options_.headless) showWarningBox(kProgramName, error + "\n\nThe game will run without a log file.");
}

}  // namespace kestrel::app
