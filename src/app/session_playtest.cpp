/*
 * Runs the script file named in the options, once by itself when a game view is first on top and
 * again on request, but not while another window covers the view.
 */
#include <algorithm>

#include "app/session.h"
#include "base/files.h"
#include "base/paths.h"
#include "script/script_host.h"
#include "ui/window_manager.h"

namespace kestrel::app {

void Session::startPlaytest() {
    if (options_.run.empty() || runFileStarted_ || !isGameViewShowing()) return;
    // Set before the run, so a file that cannot be read is not tried again every frame.
    runFileStarted_ = true;
    runPlaytestFile();
}

void Session::repeatPlaytest() {
    if (!runFileStarted_) return;
    if (isGameViewShowing()) {
        runPlaytestFile();
    } else {
        logInfo("[run] skipped: a dialog is open\n");
    }
}

void Session::runPlaytestFile() {
    // Read anew each time, so edits count.
    const std::optional<Bytes> code = readWholeFile(hostPath(options_.run));
    if (!code) return logError("[run] cannot read %s\n", options_.run.c_str());
    logInfo("[run] %s\n", options_.run.c_str());
    host_->runString(asText(*code));
    dispatchUi();
}

bool Session::isGameViewShowing() const {
    if (!windows_) return false;
    const std::string& top = windows_->topModal()->scriptName;
    return std::ranges::any_of(gameInfo().viewScripts,
                               [&](const script::ViewScripts& view) { return top == view.port || top == view.map; });
}

}  // namespace kestrel::app
