#pragma once

#include "app/exit_codes.h"
#include "app/options.h"
#include "app/user_folder_hold.h"

namespace kestrel::app {

/// One run of the engine. A switch to another game ends it and asks for the next.
class App {
public:
    /// `hold` lasts from one run to the next.
    App(Options options, UserFolderHold& hold) : options_(std::move(options)), hold_(hold) {}

    /// Returns the exit code.
    int run();

    /// When the run asked for another, sets `next` to the options of that one.
    bool takeRestart(Options& next) const;

private:
    /// All that comes before a game is opened, or in its place.
    EarlyExit preflight();
    void openLog() const;
    int pickGame() const;
    EarlyExit chooseGame();
    EarlyExit runLauncher();

    Options options_;
    UserFolderHold& hold_;
    bool restartRequested_ = false;
};

}  // namespace kestrel::app
