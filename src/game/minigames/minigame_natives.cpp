/*
 * Holds the script functions of the minigames and registers them along with their window types. A
 * typical function reads its arguments, asks for its window and passes the values on; without a
 * window it does nothing or returns a neutral value. The two colour functions differ, as they find
 * a window by the name the script gives. Each group has a table that pairs script names with
 * functions, and a registration function at the end hands it to Lua.
 */
#include "game/minigames/minigame_natives.h"

#include "base/numbers.h"
#include "game/minigames/crates_game.h"
#include "game/minigames/fireworks_window.h"
#include "game/minigames/hiscore_window.h"
#include "game/minigames/recipe_designer.h"
#include "game/minigames/slot_machine.h"
#include "game/native_target.h"
#include "game/window_types.h"
#include "ui/placeholder_window.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/rectangle_window.h"

namespace kestrel {
namespace game {
namespace {

using script::Native;
using script::NativeCall;

// Crates

CratesGame* openCrates(NativeCall& call) {
    return openWindowFor<CratesGame>(call, "CratesGame window");
}

int prepareGame(NativeCall& call) {
    // Scripts pass a plain Lua number, which is clamped here to what `prepare` can take.
    const auto total = saturate<std::uint32_t>(call.number(1));
    CratesGame* crates = openCrates(call);
    return call.results(crates ? crates->prepare(total) : 0);
}

int selectPrize(NativeCall& call) {
    const int crate = call.integer(1);
    const bool reveal = call.boolean(2);
    CratesGame* crates = openCrates(call);
    // The result is the prize, and 0 stands for an empty crate, an unknown number and a missing
    // window alike.
    return call.results(crates ? crates->selectPrize(crate, reveal) : 0);
}

constexpr Native kCratesNatives[] = {{"PrepareGame", prepareGame}, {"SelectPrize", selectPrize}};

// Recipe designer

RecipeDesigner* openDesigner(NativeCall& call) {
    return openWindowFor<RecipeDesigner>(call, "RecipeDesigner window");
}

// Returns nothing to the script, which can ask for the outcome with `GetLayerImage`.
int randomDesign(NativeCall& call) {
    if (RecipeDesigner* designer = openDesigner(call)) designer->randomDesign();
    return 0;
}

int setRecipeType(NativeCall& call) {
    // The type is read before the designer is looked for, so the argument is checked in either
    // case.
    const std::string type = call.string(1);
    if (RecipeDesigner* designer = openDesigner(call)) designer->setRecipeType(type);
    return 0;
}

int setLayer(NativeCall& call) {
    const int layer = call.integer(1);
    const int index = call.integer(2);
    RecipeDesigner* designer = openDesigner(call);
    // The designer decides the result; 0 is only the answer when there is no designer.
    return call.results(designer ? designer->setLayer(layer, index) : 0);
}

int getLayerImage(NativeCall& call) {
    const int layer = call.integer(1);
    const RecipeDesigner* designer = openDesigner(call);
    // Both branches must be strings, so a missing designer gives an empty one and the script gets
    // the same type either way.
    return call.results(designer ? designer->layerImage(layer) : std::string());
}

// Reads entries 1 to 4 of the table as the channels, and an entry that is missing or not a number
// becomes the fallback. For a table of just 0.5, a fallback of 1 gives (0.5, 1, 1, 1) and one of 0
// gives (0.5, 0, 0, 0).
gfx::Color readColor(const script::LuaValue& table, double fallback) {
    const auto channel = [&](int index) { return static_cast<float>(table.raw(index).number().value_or(fallback)); };
    return {channel(1), channel(2), channel(3), channel(4)};
}

int btSetTint(NativeCall& call) {
    // The cast gives null both for an unknown name and for a window of another type, so either one
    // leaves the call without effect. Only the topmost modal window is searched.
    auto* bitmap = dynamic_cast<ui::BitmapTintWindow*>(call.context().windows.findInTopModal(call.string(1)));
    const script::LuaValue colour = call.table(2);
    // The fallback of 1 leaves a channel that the script omits untinted.
    if (bitmap && colour.isTable()) bitmap->setTint(readColor(colour, 1));
    return 0;
}

int setRectangleColor(NativeCall& call) {
    auto* rectangle = dynamic_cast<ui::RectangleWindow*>(call.context().windows.findInTopModal(call.string(1)));
    const script::LuaValue colour = call.table(2);
    // Here an omitted channel counts as 0, so a table of three numbers gives an alpha of 0.
    // Scripts have to pass the fourth one to see the rectangle.
    if (rectangle && colour.isTable()) rectangle->setColor(readColor(colour, 0));
    return 0;
}

// The strings are what scripts call, so changing one breaks them, while the C++ functions can be
// renamed freely.
constexpr Native kRecipeNatives[] = {
    {"RandomDesign", randomDesign},   {"SetRecipeType", setRecipeType}, {"SetLayer", setLayer},
    {"GetLayerImage", getLayerImage}, {"BTSetTint", btSetTint},         {"SetRectangleColor", setRectangleColor},
};

// Hiscores

HiscoreWindow* openHiscores(NativeCall& call) {
    return openWindowFor<HiscoreWindow>(call, "HiscoreWindow");
}

// Asks only for the current window. The 0 for a missing one equals `kLocalView`.
int getState(NativeCall& call) {
    const auto* window = call.context().windows.openWindows.current<HiscoreWindow>();
    return call.results(window ? static_cast<int>(window->state()) : 0);
}

// Works without a hiscore window, because the answer comes from the user store in the context.
int scoreAvailable(NativeCall& call) {
    return call.results(isScoreAvailable(call.context()));
}

int updateText(NativeCall& call) {
    // Rebuilds panels and rows but leaves the state as it is, and does not call the script's
    // `UpdateButtons`.
    if (HiscoreWindow* window = openHiscores(call)) window->buildTable();
    return 0;
}

int submissionDone(NativeCall& call) {
    // Success and failure look the same offline, but an argument of the wrong type is still reported.
    call.boolean(1);
    if (HiscoreWindow* window = openHiscores(call)) window->enterServerState(HiscoreWindow::State::Submitting);
    return 0;
}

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

// Slot machine

SlotMachine* openSlots(NativeCall& call) {
    return openWindowFor<SlotMachine>(call, "SlotMachine window");
}

// The symbols come first and the payout follows them. The size of `Outcome` sets how many there
// are: with three symbols, arguments 1 to 3 are symbols and argument 4 is the payout.
int startSlots(NativeCall& call) {
    // Tests for the argument first, so a script may leave out trailing ones and they count as 0.
    const auto numberAt = [&](int position) { return call.has(position) ? call.number(position) : 0; };
    SlotMachine::Outcome outcome{};
    int position = 0;
    for (int& symbol : outcome) symbol = saturate(numberAt(++position));
    // The loop has left `position` at the last symbol, so the payout is the next argument. It
    // stays a double, while the symbols are clamped to int.
    const double payout = numberAt(position + 1);
    if (SlotMachine* machine = openSlots(call)) machine->startSpin(outcome, payout);
    return 0;
}

// Takes no arguments; one call from the script is one call of `hurryWheel`.
int stopSlots(NativeCall& call) {
    if (SlotMachine* machine = openSlots(call)) machine->hurryWheel();
    return 0;
}

constexpr Native kSlotNatives[] = {{"StartSlots", startSlots}, {"StopSlots", stopSlots}};

// Fireworks

int startFireworks(NativeCall& call) {
    // The window keeps its fireworks, so starting twice does not add more.
    if (auto* window = openWindowFor<FireworksWindow>(call, "FireworksWindow")) window->start();
    return 0;
}

int stopFireworks(NativeCall& call) {
    // A stop without a current window is silently ignored.
    if (auto* window = call.context().windows.openWindows.current<FireworksWindow>()) window->stop();
    return 0;
}

constexpr Native kFireworksNatives[] = {{"StartFireworks", startFireworks}, {"StopFireworks", stopFireworks}};

}  // namespace

void registerHiscoreNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<HiscoreWindow>(context, "HiscoreWindow", std::ref(context));
    script::registerNatives(L, context, kHiscoreNatives);
}

// Besides the slot machine this registers two editors that exist only as placeholder windows. The
// name is passed twice: once as the type that descriptions refer to and once as the argument of
// the placeholder.
void registerStubNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<SlotMachine>(context, "SlotMachine", std::ref(context));
    for (const char* editor : {"SignEditor", "CurveEditor"}) {
        script::registerWindowType<ui::PlaceholderWindow>(context, editor, editor);
    }
    script::registerNatives(L, context, kSlotNatives);
}

void registerParticleNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<FireworksWindow>(context, "FireworksWindow", std::ref(context));
    script::registerNatives(L, context, kFireworksNatives);
}

}  // namespace game

// Defined outside `game` because the function belongs to `script`. After the qualified name,
// `ScriptContext` and `registerNatives` are looked up in `script`, while the table and the window
// type need `game::`.
void script::registerCratesNatives(lua_State* L, ScriptContext& context) {
    // `std::cref` passes the setup without a copy. `CratesGame` stores the reference, so the setup
    // has to outlive the window.
    registerWindowType<game::CratesGame>(context, "CratesGame", std::ref(context), std::cref(game::cratesSetup()));
    registerNatives(L, context, game::kCratesNatives);
}

// The colour functions are registered here too, although they need no designer and work on bitmap
// and rectangle windows.
void script::registerRecipeNatives(lua_State* L, ScriptContext& context) {
    registerWindowType<game::RecipeDesigner>(context, "RecipeDesigner", std::ref(context));
    registerNatives(L, context, game::kRecipeNatives);
}

}  // namespace kestrel
