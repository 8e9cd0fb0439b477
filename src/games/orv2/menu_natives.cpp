/*
 * Connects the menu scripts to the high score window and answers score submission without a
 * network. The high score functions look up the open window on each call and act on it, while
 * those that would need a server check any arguments they read and report themselves as
 * unimplemented. Two tables bind the script names to the functions, and the register functions at
 * the end add them together with the window types.
 */
#include "game/window_types.h"
#include "games/orv2/credits.h"
#include "games/orv2/high_scores.h"
#include "games/orv2/options.h"
#include "games/orv2/registrars.h"
#include "games/orv2/submit_form.h"
#include "script/native.h"
#include "sdk/user/user_store.h"

// The second game's main menu: its options, credits and high scores, and the score submission, which is offline.
namespace kestrel::script {
namespace {

using game::orv2::HighScores;

// Null means that the problem has already been reported, for example as "ScrollUp (no HighScores
// window is open)". Callers then just skip their work and return no results.
HighScores* openHighScores(NativeCall& call) {
    HighScores* scores = HighScores::current(call.context().windows);
    if (!scores) {
        call.context().reportUnimplemented(call.name(), std::string(call.name()) + " (no HighScores window is open)");
    }
    return scores;
}

/// An optional number that the engine does not use: only its type is checked.
void checkOptionalNumber(NativeCall& call, int position) {
    if (call.has(position)) call.number(position);
}

int viewLocal(NativeCall& call) {
    checkOptionalNumber(call, 1);
    if (HighScores* scores = openHighScores(call)) scores->refresh();
    return 0;
}

int viewGlobal(NativeCall& call) {
    checkOptionalNumber(call, 1);
    call.context().reportUnimplemented(call.name(), "ViewGlobal (offline; the local list stays)");
    return 0;
}

int switchMode(NativeCall& call) {
    if (HighScores* scores = openHighScores(call)) scores->nextMode();
    return 0;
}

int switchCategory(NativeCall& call) {
    call.context().reportUnimplemented(call.name(),
                                       std::string(call.name()) + " (offline: the categories come from the server)");
    return 0;
}

int scroll(NativeCall& call) {
    if (HighScores* scores = openHighScores(call)) scores->refresh();
    return 0;
}

// Several names share one function; where a report has to tell them apart, it uses call.name().
constexpr Native kHighScoresNatives[] = {
    {"ViewLocal", viewLocal},     {"ViewGlobal", viewGlobal},       {"NextMode", switchMode},
    {"PreviousMode", switchMode}, {"NextCategory", switchCategory}, {"PreviousCategory", switchCategory},
    {"ScrollUp", scroll},         {"ScrollDown", scroll},
};

int getSubmitInfo(NativeCall& call) {
    const ScriptContext& context = call.context();
    // Without a user store the form text is made for an empty player name.
    const std::string player =
        context.userStore ? context.userStore->userName(context.userStore->currentUser()) : std::string();
    return call.results(game::orv2::submitFormText(player));
}

int submitScore(NativeCall& call) {
    // The values are dropped; reading them checks that the script passed three strings and then a
    // boolean.
    for (int position = 1; position <= 3; ++position) call.string(position);
    call.boolean(4);
    call.context().reportUnimplemented(call.name(), "SubmitScore (offline; nothing is submitted)");
    return 0;
}

int submitMedals(NativeCall& call) {
    // The expected order is a number, three strings and a boolean, again read only for their
    // types.
    call.number(1);
    for (int position = 2; position <= 4; ++position) call.string(position);
    call.boolean(5);
    call.context().reportUnimplemented(call.name(), "SubmitMedals (offline; nothing is submitted)");
    return 0;
}

constexpr Native kSubmitNatives[] = {
    {"GetSubmitInfo", getSubmitInfo},
    {"SubmitScore", submitScore},
    {"SubmitMedals", submitMedals},
};

}  // namespace

void registerHighScoresNatives(lua_State* L, ScriptContext& context) {
    // std::ref makes the registration keep a reference and not a copy of the context, so the
    // context must outlive it.
    registerWindowType<HighScores>(context, "HighScores", std::ref(context));
    registerNatives(L, context, kHighScoresNatives);
}

void registerOrv2MenuNatives(lua_State* L, ScriptContext& context) {
    registerWindowType<game::orv2::Options>(context, "Options", std::ref(context));
    registerWindowType<game::orv2::Credits>(context, "Credits");
    // The high score functions are included here, so a caller of this function need not register
    // them separately.
    registerHighScoresNatives(L, context);
    registerNatives(L, context, kSubmitNatives);
}

}  // namespace kestrel::script
