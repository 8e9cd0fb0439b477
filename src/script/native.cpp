/*
 * Makes C++ functions callable from scripts. Every native is a closure of one dispatcher, which
 * builds a `NativeCall` from the upvalues and keeps C++ exceptions other than Lua errors away from
 * the interpreter. Registering sets the global and records the function in `nativeNames`; a stub
 * sets the global but removes the record. Aliases depend on that record to tell real natives from
 * stubs, so they must come after their targets.
 */
#include "script/native.h"

#include <exception>

#include "lua/helpers.h"
#include "script/stack_access.h"

namespace kestrel::script {
namespace {

/// Every native is a closure of `callNative` over these.
constexpr int kContextUpvalue = lua_upvalueindex(1);
constexpr int kNameUpvalue = lua_upvalueindex(2);
constexpr int kFunctionUpvalue = lua_upvalueindex(3);
constexpr int kBoundIdUpvalue = lua_upvalueindex(4);
constexpr int kUpvalueCount = 4;

int callNative(lua_State* L) {
    ScriptContext& context = *static_cast<ScriptContext*>(lua_touserdata(L, kContextUpvalue));
    const auto function = reinterpret_cast<NativeFunction>(lua_touserdata(L, kFunctionUpvalue));
    // The name is a view into the upvalue string, which lives as long as the running closure.
    NativeCall call(L, context, toStringView(L, kNameUpvalue));
    try {
        return function(call);
    } catch (const LuaError&) {
        // Lua errors travel as C++ exceptions here, and must go on to reach the script's protected
        // call.
        throw;
    } catch (const std::exception& error) {
        reportNativeError(context, call.name(), error.what());
    } catch (...) {
        reportNativeError(context, call.name(), "unknown exception");
    }
    // Values that the native pushed before it threw are not counted, so the script does not get
    // them.
    return 0;
}

// The order of the pushes must match the upvalue indices above. The context is stored as a bare
// pointer, so it must outlive every closure that can still be called.
void pushClosure(lua_State* L, ScriptContext& context, const Native& native, unsigned boundId) {
    lua_pushlightuserdata(L, &context);
    pushString(L, native.name);
    lua_pushlightuserdata(L, reinterpret_cast<void*>(native.function));
    lua_pushnumber(L, boundId);
    lua_pushcclosure(L, callNative, kUpvalueCount);
}

/// Its bound id is the kind of its result.
int unimplementedNative(NativeCall& call) {
    call.context().reportUnimplemented(call.name(), call.name());
    switch (static_cast<StubResult>(call.boundId())) {
        case StubResult::kNothing: break;
        // This is one result, unlike `kNothing`: in an argument list the script passes a nil
        // rather than no value.
        case StubResult::kNil: return call.results(nullptr);
        case StubResult::kEmptyString: return call.results("");
        case StubResult::kZero: return call.results(0);
        case StubResult::kFalse: return call.results(false);
        // A fresh table for each call, so what one caller writes does not show up for another.
        case StubResult::kNewTable: lua_newtable(call.lua()); return 1;
    }
    return 0;
}

void registerStub(lua_State* L, ScriptContext& context, std::string_view name, StubResult result) {
    pushClosure(L, context, {name, unimplementedNative}, static_cast<unsigned>(result));
    popIntoGlobal(L, name);
    // Otherwise an alias of this name would still find the real function that the stub has
    // replaced.
    context.nativeNames.erase(std::string(name));
}

/// Null when the global is a stub, or no native at all.
NativeFunction findRealNative(lua_State* L, const ScriptContext& context, std::string_view name) {
    const StackGuard guard(L);
    pushGlobal(L, name);
    const auto found = context.nativeNames.find(name);
    // The record alone is not enough: a script may since have put a Lua function or nil into the
    // global.
    return found != context.nativeNames.end() && lua_iscfunction(L, -1) ? found->second : nullptr;
}

}  // namespace

unsigned NativeCall::boundId() const {
    // Upvalue indices refer to the running function, so this works only while the native itself is
    // running on its thread.
    return static_cast<unsigned>(lua_tonumber(thread_, kBoundIdUpvalue));
}

void registerNative(lua_State* L, ScriptContext& context, std::string_view name, NativeFunction function) {
    registerBoundNative(L, context, {name, function}, 0);
}

void registerNatives(lua_State* L, ScriptContext& context, std::span<const Native> natives) {
    for (const Native& native : natives) registerNative(L, context, native.name, native.function);
}

void registerBoundNative(lua_State* L, ScriptContext& context, const Native& native, unsigned windowId) {
    pushClosure(L, context, native, windowId);
    popIntoGlobal(L, native.name);
    context.nativeNames.insert_or_assign(std::string(native.name), native.function);
}

// A stub also replaces a real native of its name, so register the catalogue before the real ones.
void registerUnimplementedNatives(lua_State* L, ScriptContext& context, std::span<const NativeStub> catalogue) {
    for (const NativeStub& stub : catalogue) registerStub(L, context, stub.name, stub.resultKind);
}

int registerNativeAliases(lua_State* L, ScriptContext& context, std::span<const NativeAlias> aliases) {
    int bound = 0;
    // Order matters, since a bound alias is itself recorded as real. With B for A and then C for
    // B, C gets A's function; the other way round, C becomes a stub unless B was already real.
    for (const auto& [alias, target] : aliases) {
        if (const NativeFunction function = findRealNative(L, context, target)) {
            registerNative(L, context, alias, function);
            ++bound;
        } else {
            registerStub(L, context, alias, StubResult::kNil);
        }
    }
    return bound;
}

// Leaves `nativeNames` untouched, so this call does not make the name available to aliases.
void pushNative(lua_State* L, ScriptContext& context, const Native& native) {
    pushClosure(L, context, native, 0);
}

int doNothing(NativeCall& /*call*/) {
    return 0;
}

void reportNativeError(ScriptContext& context, std::string_view name, std::string_view text) {
    context.log.log("[native-error] " + std::string(name) + ": " + std::string(text));
}

}  // namespace kestrel::script
