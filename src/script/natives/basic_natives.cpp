/*
 * Gives scripts their clock, random numbers, arithmetic, money text and sound events. Each
 * function reads its arguments through `NativeCall`, which supplies defaults for bad ones, so none
 * of them checks types itself. The sound native is registered by a call of its own.
 */
#include <cmath>

#include "base/numbers.h"
#include "base/random.h"
#include "script/loader.h"
#include "script/money.h"
#include "script/native.h"
#include "script/natives/natives.h"

namespace kestrel::script {
namespace {

/// The scripts' clock has 32 bits, and wraps.
int getTimer(NativeCall& call) {
    // Going through 64 bits keeps the low 32 bits instead of sticking at the maximum: 4294967301
    // ms gives 5.
    return call.results(static_cast<std::uint32_t>(saturate<std::uint64_t>(call.context().clock.nowMs)));
}

int randRange(NativeCall& call) {
    const int lo = call.integer(1);
    const int hi = call.integer(2);
    return call.results(randomInt(call.context().random.choices(), lo, hi));
}

int nativeAddWindowType(NativeCall& call) {
    addWindowType(call.lua(), call.context(), call.string(1));
    return 0;
}

int nativeFloor(NativeCall& call) {
    // Rounds toward minus infinity, so -1.5 gives -2, where `NativeCall::integer` would give -1.
    return call.results(std::floor(call.number(1)));
}

int nativePow(NativeCall& call) {
    // Separate statements fix the order in which bad arguments are reported; within one call
    // expression it would be unspecified.
    const double base = call.number(1);
    const double exponent = call.number(2);
    return call.results(std::pow(base, exponent));
}

/// Unsigned, as the games expect: a negative operand counts as 0.
int nativeMod(NativeCall& call) {
    const auto dividend = saturate<std::uint32_t>(call.number(1));
    const auto divisor = saturate<std::uint32_t>(call.number(2));
    // Integer division by zero is undefined in C++. A missing, non-numeric or negative divisor
    // also arrives here as 0, so `Mod(10, -3)` logs once and gives 0.
    if (divisor != 0) return call.results(dividend % divisor);
    call.context().logOnce("Mod#0", "[lua-arg] Mod: the divisor is 0, returning 0");
    return call.results(0);
}

int dollars(NativeCall& call) {
    return call.results(formatMoney(call.lua(), call.number(1)));
}

int soundEvent(NativeCall& call) {
    call.context().postSoundEvent(call.string(1));
    return 0;
}

constexpr Native kBasicNatives[] = {
    {"GetTimer", getTimer}, {"CurrentTime", getTimer}, {"RandRange", randRange}, {"AddWindowType", nativeAddWindowType},
    {"Floor", nativeFloor}, {"Pow", nativePow},        {"Mod", nativeMod},       {"Dollars", dollars},
};

}  // namespace

void registerBasicNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kBasicNatives);
}

void registerSoundEventNative(lua_State* L, ScriptContext& context) {
    registerNative(L, context, "SoundEvent", soundEvent);
}

}  // namespace kestrel::script
