// On Windows this header supplies WinMain, which calls `main` with UTF-8 arguments.
#include <SDL3/SDL_main.h>

#include <algorithm>

#include "app/app.h"
#include "app/command_line.h"
#include "app/exit_codes.h"
#include "platform/console.h"

namespace kestrel::app {
namespace {

int runUntilNoRestart(Options options) {
    UserFolderHold hold;
    for (;;) {
        App app(options, hold);
        const int exitCode = app.run();
        if (!app.takeRestart(options)) return exitCode;
    }
}

int runProgram(const std::vector<std::string>& arguments) {
    attachConsole();
    const ParseResult parsed = parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        // The parser may have stopped before it came to this option.
        const bool headless = std::ranges::count(arguments, "--headless") > 0;
        const std::string usage = parsed.suppressUsage ? "" : "\n" + usageText();
        showError(kProgramName, "error: " + parsed.error + "\n" + usage, !headless);
        return kExitBadInput;
    }

    const Options& options = parsed.options;
    if (options.help || options.version) {
        showInfo(kProgramName, options.help ? usageText() : versionText(), !options.headless);
        return kExitSuccess;
    }
    return runUntilNoRestart(options);
}

}  // namespace
}  // namespace kestrel::app

int main(int argc, char* argv[]) {
    return kestrel::app::runProgram({argv + std::min(argc, 1), argv + argc});
}
