/*
 * Races six programs written both in Lua and in Python, and measures what a Lua state costs to
 * open and to keep. Each program is timed three times in either language by turns and the fastest
 * time of each counts, while results that differ stop the bench with an exception. The ratios are
 * merged into a geometric mean, which must be at most a third.
 */
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "lua/auxiliary.h"
#include "lua/lua_state.h"
#include "support/base/project_paths.h"

namespace kestrel::bench {
namespace {

constexpr const char* kPrograms[] = {"calls", "numeric_loops", "tables", "string_building", "patterns", "allocation"};
constexpr double kRequiredSpeedUp = 3;
constexpr double kMaxStateKibibytes = 32;
constexpr int kTurns = 3;

struct Outcome {
    double result = 0;
    double seconds = 0;
};

std::string benchFile(const std::string& name) {
    return test::sourcePath("bench/lua/" + name).string();
}

Outcome runInPython(const std::string& program) {
    const std::string command =
        "python3 '" + benchFile("time_python.py") + "' '" + benchFile("programs/" + program + ".py") + "'";
    Outcome outcome;
    std::FILE* pipe = popen(command.c_str(), "r");
    // The script answers with the result and then the seconds. A pipe that failed to open and an
    // answer short of two numbers both end in the exception, after an open pipe is closed.
    const bool answered = pipe && std::fscanf(pipe, "%lf %lf", &outcome.result, &outcome.seconds) == 2;
    if (pipe) pclose(pipe);
    if (!answered) throw std::runtime_error("no answer from " + command);
    return outcome;
}

Outcome runInLua(const std::string& program) {
    const script::LuaState state;
    lua_State* L = state.L;
    if (luaL_loadfile(L, benchFile("programs/" + program + ".lua").c_str()) != 0) {
        throw std::runtime_error(lua_tostring(L, -1));
    }
    Outcome outcome;
    outcome.seconds = secondsFor([&] {
        // lua_pcall takes the function off the stack, so a copy is called and the loaded chunk
        // stays at index 1 for the next round. Popping the result keeps the stack from growing
        // with the rounds.
        lua_pushvalue(L, 1);
        if (lua_pcall(L, 0, 1, 0) != 0) throw std::runtime_error(lua_tostring(L, -1));
        outcome.result = lua_tonumber(L, -1);
        lua_pop(L, 1);
    });
    return outcome;
}

/// The faster of the two, which must agree on the result.
Outcome faster(const Outcome& one, const Outcome& other, const std::string& program) {
    if (one.result != other.result) throw std::runtime_error("two runs of " + program + " disagree");
    return one.seconds <= other.seconds ? one : other;
}

const Registration programs([] {
    double product = 1;
    for (const std::string program : kPrograms) {
        // The two take turns, so that a busy moment of the machine slows both alike rather than one of them alone.
        Outcome ours = runInLua(program);
        Outcome python = runInPython(program);
        // Starts at 1 because the pair above was the first turn.
        for (int turn = 1; turn < kTurns; ++turn) {
            ours = faster(ours, runInLua(program), program);
            python = faster(python, runInPython(program), program);
        }
        if (ours.result != python.result) throw std::runtime_error("the two versions of " + program + " disagree");
        reportTimes("lua: " + program + " / python3", ours.seconds, python.seconds);
        product *= ours.seconds / python.seconds;
    }
    // Ratios multiply, so their mean is a root of the product: 0.25 and 1 would give 0.5, where
    // the plain mean gives 0.625.
    const double mean = std::pow(product, 1.0 / std::size(kPrograms));
    reportAmount("lua: time over python3, geometric mean", mean, 1 / kRequiredSpeedUp, "x");
});

// The bytes are those taken from the C library, so the unused end of a page counts too.
const Registration freshState([] {
    reportFigure("lua: open and close a state", secondsFor([] { const script::LuaState state; }) * 1e6, "us");
    constexpr std::size_t kStates = 200;
    const std::size_t before = mallinfo2().uordblks;
    const std::vector<script::LuaState> states(kStates);
    // Counts the vector's own array along with what the states allocate.
    const auto bytes = static_cast<double>(mallinfo2().uordblks - before);
    reportAmount("lua: a fresh state with its libraries", bytes / kStates / 1024, kMaxStateKibibytes, "KiB");
});

}  // namespace
}  // namespace kestrel::bench
