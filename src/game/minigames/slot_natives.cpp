/*
 * Lets scripts start the open slot machine and hurry its wheels, and registers its window type
 * along with two placeholder editors. Without an open machine, both natives do nothing.
 */
#include "game/minigames/minigame_natives.h"

#include "base/numbers.h"
#include "game/minigames/slot_machine.h"
#include "game/native_target.h"
#include "game/window_types.h"
#include "ui/placeholder_window.h"

namespace kestrel::game {
namespace {

using script::Native;
using script::NativeCall;

SlotMachine* openSlots(NativeCall& call) {
    return openWindowFor<SlotMachine>(call, "SlotMachine window");
}

// StartSlots(3, 1, 4, 2, 500) asks for symbols 3, 1, 4 and 2 and a payout of 500. Missing
// arguments count as 0.
int startSlots(NativeCall& call) {
    const auto numberAt = [&](int position) { return call.has(position) ? call.number(position) : 0; };
    SlotMachine::Outcome outcome{};
    int position = 0;
    // Saturating keeps a script number beyond the range of int from being converted with undefined
    // behaviour.
    for (int& symbol : outcome) symbol = saturate(numberAt(++position));
    // The loop leaves the position at the last wheel, so the payout is the fifth argument.
    const double payout = numberAt(position + 1);
    if (SlotMachine* machine = openSlots(call)) machine->startSpin(outcome, payout);
    return 0;
}

int stopSlots(NativeCall& call) {
    if (SlotMachine* machine = openSlots(call)) machine->hurryWheel();
    return 0;
}

constexpr Native kSlotNatives[] = {{"StartSlots", startSlots}, {"StopSlots", stopSlots}};

}  // namespace

void registerStubNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<SlotMachine>(context, "SlotMachine", std::ref(context));
    for (const char* editor : {"SignEditor", "CurveEditor"}) {
        script::registerWindowType<ui::PlaceholderWindow>(context, editor, editor);
    }
    script::registerNatives(L, context, kSlotNatives);
}

}  // namespace kestrel::game
