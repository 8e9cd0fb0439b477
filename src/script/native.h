#pragma once

#include <span>
#include <string>
#include <string_view>

#include "script/native_stub.h"
#include "script/script_context.h"

namespace kestrel::script {

/// One call of a native. Arguments count from 1. A reader never raises an error: it reports a wrong type, once for each
/// native, position and type, and gives its default.
class NativeCall {
public:
    NativeCall(lua_State* thread, ScriptContext& context, std::string_view name)
        : thread_(thread), context_(context), name_(name) {}

    /// The thread that called, which holds the arguments.
    lua_State* lua() const { return thread_; }
    ScriptContext& context() const { return context_; }
    /// The name that the script used: for an alias, the alias.
    std::string_view name() const { return name_; }
    /// What `registerBoundNative` was given; otherwise 0.
    unsigned boundId() const;

    int argumentCount() const;
    /// Neither nil nor missing.
    bool has(int position) const;
    /// "no value" for a missing argument.
    std::string typeName(int position) const;

    /// Numeric strings count; a missing argument is reported.
    double number(int position) const;
    /// `number`, cut toward zero and held within the range of an int.
    int integer(int position) const;
    /// Numbers count; nil or a missing argument is empty and not reported.
    std::string string(int position) const;
    /// A number is true unless it is 0; nil or a missing argument is false and not reported.
    bool boolean(int position) const;
    /// Nil, and reported, for anything but a table.
    LuaValue table(int position) const;
    /// Empty, and reported, for anything else.
    LuaRef functionOrTable(int position) const;
    /// Whatever it is, never reported.
    LuaValue value(int position) const;

    void reportArgMismatch(int position, std::string_view expected) const;

    /// Pushes whatever `pushValue` takes and gives the count, for the native to return. Read the arguments first: a
    /// result lies where a missing argument would.
    template <typename... Values>
    int results(const Values&... values) const {
        (pushValue(thread_, values), ...);
        return sizeof...(values);
    }

private:
    lua_State* thread_;
    ScriptContext& context_;
    std::string_view name_;
};

/// Returns the number of its results, or what `lua_yield` returned. A Lua error passes on to the script. Any other
/// exception is logged as "[native-error]" and the call has no results.
using NativeFunction = int (*)(NativeCall& call);

struct Native {
    std::string_view name;
    NativeFunction function;
};

/// Each of these replaces the global of the name, whatever it held.
void registerNative(lua_State* L, ScriptContext& context, std::string_view name, NativeFunction function);
void registerNatives(lua_State* L, ScriptContext& context, std::span<const Native> natives);
/// A native that serves one window, whose id it finds in `NativeCall::boundId`.
void registerBoundNative(lua_State* L, ScriptContext& context, const Native& native, unsigned windowId);
void registerUnimplementedNatives(lua_State* L, ScriptContext& context, std::span<const NativeStub> catalogue);
/// An alias of what is not a real native at this moment becomes a stub that answers nil. Gives the number of the
/// others.
int registerNativeAliases(lua_State* L, ScriptContext& context, std::span<const NativeAlias> aliases);

/// Pushes a native as a function value, without making it a global.
void pushNative(lua_State* L, ScriptContext& context, const Native& native);

/// Reads nothing and has no results.
int doNothing(NativeCall& call);

void reportNativeError(ScriptContext& context, std::string_view name, std::string_view text);

/// "source:line" of the script that called the running native, or "?".
std::string callerLocation(lua_State* L);

}  // namespace kestrel::script
