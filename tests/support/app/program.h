#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/base/project_paths.h"
#include "support/base/temp_folder.h"

struct SDL_Process;

namespace kestrel::test {

using Arguments = std::vector<std::string>;
/// Variables to set on top of the test's own environment; an empty value removes one.
using Environment = std::map<std::string, std::string>;

/// What a run of the program left. Its lines end with a line feed alone, on every system.
/// The checks print all of the output when they fail: `EXPECT_TRUE(run.says("[app] exit: Main returned"))`.
struct RunResult {
    int exitCode = 0;
    std::string out;
    std::string err;

    /// The exit code is 0, and no Lua error, native error or wrong argument was logged.
    testing::AssertionResult passed() const;
    /// What `passed` says of a run of a sample game, which must also never have drawn "#####": that is how a
    /// screen shows a text that the game's strings lack.
    testing::AssertionResult playedThrough() const;
    testing::AssertionResult exitedWith(int code) const;

    /// These three search both streams.
    testing::AssertionResult says(std::string_view text) const;
    testing::AssertionResult neverSays(std::string_view text) const;
    int count(std::string_view text) const;

private:
    testing::AssertionResult verdict(bool holds, const std::string& claim) const;
};

/// The real program, started as a process of its own. It is killed if it outlives this object.
class Program {
public:
    /// Throws when it cannot be started. `program` is the built one unless a test copied it elsewhere.
    Program(const Arguments& arguments, const Environment& environment,
            const std::filesystem::path& program = programPath());
    ~Program();

    /// Blocks until standard output holds the text. Throws when the program ends first, or hangs.
    void waitFor(std::string_view text);
    /// Sends SIGTERM, which the program takes for a close request. Without signals, as on Windows, it ends it at once.
    void terminate();
    /// Ends it at once, as a crash would: it can do nothing more, not even free what it holds.
    void kill();
    static bool hasSignals();
    /// Throws when the program hangs. A sanitizer's report fails the test, whatever exit code it expects.
    RunResult wait();

private:
    bool hasEnded();
    std::string readStream(std::string_view name) const;

    TempFolder streams_;
    std::unique_ptr<SDL_Process, void (*)(SDL_Process*)> process_;
    bool ended_ = false;
    int exitCode_ = 0;
};

}  // namespace kestrel::test
