#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"
#include "support/base/temp_folder.h"

namespace kestrel::bench {
namespace {

using Command = std::vector<std::string>;

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Runs a program to its end, silently.
void runProgram(Command command) {
    const std::vector<char*> argv = pointersTo(command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
}

/// The high-water mark of a process's resident memory in KiB, from its status file; 0 if it gives none.
long residentPeakKiB(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/status";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return 0;
    long peak = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
    }
    std::fclose(file);
    return peak;
}

/// Runs a program to its end, silently, with these variables added to the environment, and gives its peak resident
/// memory in MiB. The peak that the kernel reports on a child's end counts the memory of the process that started it
/// too, since it carries over through `exec`; so the child is traced, and its own high-water mark read while it stops
/// on its way out, before its memory is gone.
double peakMemoryOf(Command command, const test::Environment& additions) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (!additions.contains(entry.substr(0, entry.find('=')))) variables.push_back(entry);
    }
    for (const auto& [name, value] : additions) {
        if (!value.empty()) variables.push_back(name + "=" + value);
    }
    const std::vector<char*> argv = pointersTo(command);
    const std::vector<char*> envp = pointersTo(variables);

    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec in a program with threads.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0) throw std::runtime_error("cannot start " + command[0]);

    // The first stop is at the exec; from there on the child is told to stop on its way out, and every signal it
    // gets is handed on to it.
    long peak = 0;
    int status = 0;
    bool first = true;
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        int signal = 0;
        if (first) {
            ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            first = false;
        } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            peak = residentPeakKiB(child);
        } else {
            signal = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, child, nullptr, signal);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peak == 0) throw std::runtime_error(command[0] + " failed");
    return static_cast<double>(peak) / 1024;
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

void runSample(const std::filesystem::path& tree, const test::TempFolder& user, const Command& options) {
    Command command{test::programPath(), "--headless", "--assets", tree.string(), "--userdir", user.utf8()};
    command.insert(command.end(), options.begin(), options.end());
    runProgram(command);
}

/// A sample's first playthrough, from the launcher's pick to the quit dialog, as its scenario plays it.
struct Playthrough {
    const char* sample;
    const char* script;
    Command options;
};

/// The peak memory of a playthrough, in MiB.
double playthroughPeak(const Playthrough& playthrough) {
    const test::Scenario game;
    for (const test::TestFile& file : test::sampleGameFiles(playthrough.sample)) game.write(file);
    if (std::string_view(playthrough.sample) == "zephyr") {
        game.folder().write("ZephyrRun.exe", test::spinOffExecutable());
        game.folder().write("user/hiscore.dat", test::spinOffFiledScores());
    }
    const std::string script = test::withScenarioPaths(game, test::scenarioFile(playthrough.script));
    Command command = game.commandLine(script, playthrough.options);
    command.insert(command.begin(), game.program.string());
    return peakMemoryOf(command, game.environment);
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

    constexpr double kMostMiB = 64;
    const Playthrough playthroughs[] = {{"orv1", "orv1_playthrough.txt", {}},
                                        {"orv2", "orv2_playthrough.txt", {}},
                                        {"orv3", "playthrough.txt", {"--config", "shiftseconds=6"}},
                                        {"zephyr", "zephyr_playthrough.txt", {}}};
    for (const Playthrough& playthrough : playthroughs) {
        reportAmount("peak memory of the " + std::string(playthrough.sample) + " playthrough",
                     playthroughPeak(playthrough), kMostMiB, "MiB");
    }
}

const Registration kWholeRuns(measureWholeRuns);

}  // namespace
}  // namespace kestrel::bench
