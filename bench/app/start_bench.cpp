#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "support/base/project_paths.h"
#include "support/base/temp_folder.h"

namespace kestrel::bench {
namespace {

using Command = std::vector<std::string>;

/// Runs a program to its end, silently, and gives its peak memory in MiB. That is never less than this process's own
/// peak, so it may be too high but not too low.
double runProgram(Command command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    rusage usage{};
    if (!started || wait4(child, &status, 0, &usage) != child || status != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The sample games, each laid out in the build folder where the build makes one, else as they stand.
std::vector<std::filesystem::path> sampleTrees() {
    std::vector<std::filesystem::path> trees;
    for (const auto& entry : std::filesystem::directory_iterator(test::sourcePath("samples"))) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name == "studio") continue;
        const std::filesystem::path built = test::buildPath("samples/" + name);
        trees.push_back(std::filesystem::is_directory(built) ? built : entry.path());
    }
    std::ranges::sort(trees);
    return trees;
}

double runSample(const std::filesystem::path& tree, const test::TempFolder& user, const Command& options) {
    Command command{test::programPath(), "--headless", "--assets", tree.string(), "--userdir", user.utf8()};
    command.insert(command.end(), options.begin(), options.end());
    return runProgram(command);
}

void measureWholeRuns() {
    constexpr double kMostTimesBare = 3;
    for (const std::filesystem::path& tree : sampleTrees()) {
        const test::TempFolder user;
        compare(
            "first frame of sample " + tree.filename().string() + " / a bare SDL window",
            [&] {
                runSample(tree, user, {"--frames", "1"});
            },
            [] { runProgram({test::buildPath("bench/bare_window")}); }, kMostTimesBare);
    }

    const test::TempFolder user;
    const std::string script = test::sourcePath("tests/scenarios/playthrough.txt");
    const double peak =
        runSample(test::buildPath("samples/orv3"), user, {"--config", "shiftseconds=6", "--script", script});
    reportAmount("peak memory of the playthrough", peak, 64, "MiB");
}

const Registration kWholeRuns(measureWholeRuns);

}  // namespace
}  // namespace kestrel::bench
