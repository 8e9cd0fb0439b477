/*
 * Runs the program as a child process through SDL and judges what it did. The constructor starts
 * it with both output streams sent to files in a temporary folder; waitFor and wait poll until a
 * text appears or the process ends. wait then returns a RunResult, whose checks are assertion
 * results that carry the exit code and the whole output. A child still running when its Program is
 * destroyed is killed.
 */
#include "support/app/program.h"

#include <SDL3/SDL.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include "base/paths.h"
#include "support/base/project_paths.h"

namespace kestrel::test {
namespace {

/// Only a hang comes near it, however loaded the machine is: the longest scenario takes over four minutes under the
/// address sanitizer on a quiet machine.
constexpr std::chrono::seconds kPatience(900);
constexpr Uint32 kPollMs = 2;
/// Wine now and then refuses to start a process ("Internal error") while many others start beside it; a moment later
/// the same request succeeds.
constexpr int kStartAttempts = 5;
constexpr Uint32 kStartRetryMs = 250;

constexpr std::string_view kScriptFaultTags[] = {"[lua-error]", "[native-error]", "[engine-error]", "[lua-arg]"};
// What the program logs when it draws "#####", the string table's text for a key that it lacks.
constexpr std::string_view kMissingTextTag = "[missing-text]";
constexpr std::string_view kSanitizerMarks[] = {"Sanitizer: ", ": runtime error: "};

// Takes ownership of a raw SDL object, or throws with SDL's own error text if it is null, so
// callers need no null check.
template <typename T, typename Release>
std::unique_ptr<T, Release> own(T* object, Release release) {
    if (!object) throw std::runtime_error(std::string("cannot start the program: ") + SDL_GetError());
    return {object, release};
}

// Tests the condition before the first delay, so one that already holds returns at once. False
// means that the patience ran out.
bool eventually(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        SDL_Delay(kPollMs);
    }
    return true;
}

// Moves on by one character per match, so overlapping matches count: "aa" occurs twice in "aaa".
int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Returns null when every attempt fails; the constructor's call to own turns that into an
// exception.
SDL_Process* spawn(const std::filesystem::path& path, const Arguments& arguments, const Environment& environment,
                   const TempFolder& streams) {
    const std::string program = utf8Path(path);
    // Holds pointers into program and arguments, which must outlive the start request. SDL finds
    // the end of the list by the null pointer.
    std::vector<const char*> words{program.c_str()};
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    words.push_back(nullptr);

    const auto variables = own(SDL_CreateEnvironment(true), SDL_DestroyEnvironment);
    for (const auto& [name, value] : environment) {
        // Removing the variable first lets an empty value mean "not set", even if this process
        // inherited one.
        SDL_UnsetEnvironmentVariable(variables.get(), name.c_str());
        if (!value.empty()) SDL_SetEnvironmentVariable(variables.get(), name.c_str(), value.c_str(), true);
    }

    // Files and not pipes, so that the program never waits for its reader.
    const auto out = own(SDL_IOFromFile(streams.utf8("out").c_str(), "wb"), SDL_CloseIO);
    const auto err = own(SDL_IOFromFile(streams.utf8("err").c_str(), "wb"), SDL_CloseIO);

    const SDL_PropertiesID request = SDL_CreateProperties();
    SDL_SetPointerProperty(request, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, static_cast<void*>(words.data()));
    SDL_SetPointerProperty(request, SDL_PROP_PROCESS_CREATE_ENVIRONMENT_POINTER, variables.get());
    SDL_SetNumberProperty(request, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_REDIRECT);
    SDL_SetPointerProperty(request, SDL_PROP_PROCESS_CREATE_STDOUT_POINTER, out.get());
    SDL_SetNumberProperty(request, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_REDIRECT);
    SDL_SetPointerProperty(request, SDL_PROP_PROCESS_CREATE_STDERR_POINTER, err.get());
    SDL_Process* process = SDL_CreateProcessWithProperties(request);
    // The call above was attempt 1, so there are at most five attempts with four pauses, one
    // second in all.
    for (int attempt = 1; !process && attempt < kStartAttempts; ++attempt) {
        SDL_Delay(kStartRetryMs);
        process = SDL_CreateProcessWithProperties(request);
    }
    SDL_DestroyProperties(request);
    return process;
}

}  // namespace

// Looks for script faults before the exit code, so a run that logged one fails even if it exited
// with 0, and the message names the tag.
testing::AssertionResult RunResult::passed() const {
    for (const std::string_view tag : kScriptFaultTags) {
        if (count(tag) > 0) return neverSays(tag);
    }
    return exitedWith(0);
}

testing::AssertionResult RunResult::playedThrough() const {
    if (testing::AssertionResult run = passed(); !run) return run;
    return neverSays(kMissingTextTag);
}

testing::AssertionResult RunResult::exitedWith(int code) const {
    return verdict(exitCode == code, "exit with " + std::to_string(code));
}

testing::AssertionResult RunResult::says(std::string_view text) const {
    return verdict(count(text) > 0, "say '" + std::string(text) + "'");
}

testing::AssertionResult RunResult::neverSays(std::string_view text) const {
    return verdict(count(text) == 0, "never say '" + std::string(text) + "'");
}

// Searches the streams separately, so a text is never matched across the end of one and the start
// of the other.
int RunResult::count(std::string_view text) const {
    return occurrences(out, text) + occurrences(err, text);
}

testing::AssertionResult RunResult::verdict(bool holds, const std::string& claim) const {
    return testing::AssertionResult(holds)
           << "the program should " << claim << "; it exited with " << exitCode << "\n--- standard output\n"
           << out << "--- standard error\n"
           << err;
}

// spawn opens its files in streams_, so that member has to be initialised before process_.
Program::Program(const Arguments& arguments, const Environment& environment, const std::filesystem::path& program)
    : process_(own(spawn(program, arguments, environment, streams_), SDL_DestroyProcess)) {}

Program::~Program() {
    if (hasEnded()) return;
    SDL_KillProcess(process_.get(), true);
    // Blocks until the killed child is really gone, before the members it depends on are
    // destroyed.
    SDL_WaitProcess(process_.get(), true, nullptr);
}

void Program::waitFor(std::string_view text) {
    const auto isThere = [&] { return occurrences(readStream("out"), text) > 0; };
    eventually([&] { return hasEnded() || isThere(); });
    // Reads the output again, because the program may have written the text just before it ended.
    // Ending without it and running out of time both throw.
    if (!isThere()) {
        throw std::runtime_error("no '" + std::string(text) + "' in:\n" + readStream("out") + readStream("err"));
    }
}

// Only asks the program to end, where kill forces it; neither waits, so wait has to follow for the
// result.
void Program::terminate() {
    SDL_KillProcess(process_.get(), false);
}

void Program::kill() {
    SDL_KillProcess(process_.get(), true);
}

bool Program::hasSignals() {
    // Goes by the program's file name and not by the host, so an .exe run through Wine counts as
    // having no signals.
    return programPath().extension() != ".exe";
}

RunResult Program::wait() {
    if (!eventually([this] { return hasEnded(); })) {
        throw std::runtime_error("the program hangs:\n" + readStream("out") + readStream("err"));
    }
    // The process has ended by now, so the exit code is set and its output is complete.
    RunResult result{exitCode_, readStream("out"), readStream("err")};
    // A sanitizer report fails the running test even if the test checks nothing else in the
    // result.
    for (const std::string_view mark : kSanitizerMarks) EXPECT_EQ(occurrences(result.err, mark), 0) << result.err;
    return result;
}

bool Program::hasEnded() {
    // Once the end is seen, SDL is not asked again and exitCode_ keeps its value. The false makes
    // this a poll that returns at once.
    ended_ = ended_ || SDL_WaitProcess(process_.get(), false, &exitCode_);
    return ended_;
}

std::string Program::readStream(std::string_view name) const {
    std::string text = streams_.read(name);
    // Drops carriage returns so that expected texts with plain line feeds also match Windows
    // output.
    std::erase(text, '\r');
    return text;
}

}  // namespace kestrel::test
