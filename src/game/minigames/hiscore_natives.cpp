/*
 * Connects scripts to the hiscore window: they read its state, refresh its table and report a
 * submission. `GetState` and `ScoreAvailable` only read, the latter without needing a window.
 * `UpdateText` and `SubmissionDone` act on the window and are skipped when there is none.
 */
#include "game/minigames/minigame_natives.h"

#include "game/minigames/hiscore_window.h"
#include "game/native_target.h"
#include "game/window_types.h"

namespace kestrel::game {
namespace {

using script::Native;
using script::NativeCall;

HiscoreWindow* openHiscores(NativeCall& call) {
    return openWindowFor<HiscoreWindow>(call, "HiscoreWindow");
}

// Without a window the result is 0, which is also the number of `kLocalView`, so a script cannot
// tell the two apart.
int getState(NativeCall& call) {
    const auto* window = call.context().windows.openWindows.current<HiscoreWindow>();
    return call.results(window ? static_cast<int>(window->state()) : 0);
}

int scoreAvailable(NativeCall& call) {
    return call.results(isScoreAvailable(call.context()));
}

int updateText(NativeCall& call) {
    if (HiscoreWindow* window = openHiscores(call)) window->buildTable();
    return 0;
}

int submissionDone(NativeCall& call) {
    // Success and failure look the same offline, but an argument of the wrong type is still reported.
    call.boolean(1);
    // This only begins the wait: the window shows the submitting state until its timer turns it
    // into the offline error.
    if (HiscoreWindow* window = openHiscores(call)) window->enterServerState(HiscoreWindow::State::kSubmitting);
    return 0;
}

// Only reports the call under the name the script used; the script goes on as usual.
int launchPrivacyPolicy(NativeCall& call) {
    call.context().reportUnimplemented(call.name(), "LaunchPrivacyPolicy (offline; no browser is opened)");
    return 0;
}

constexpr Native kHiscoreNatives[] = {
    {"GetState", getState},
    {"ScoreAvailable", scoreAvailable},
    {"UpdateText", updateText},
    {"SubmissionDone", submissionDone},
    {"LaunchPrivacyPolicy", launchPrivacyPolicy},
};

}  // namespace

// The type is registered together with the functions that look for such a window.
void registerHiscoreNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<HiscoreWindow>(context, "HiscoreWindow", std::ref(context));
    script::registerNatives(L, context, kHiscoreNatives);
}

}  // namespace kestrel::game
