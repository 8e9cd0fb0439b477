/*
 * Builds error messages and raises them as C++ exceptions. The raising functions all leave through
 * `throwStatus`; on the way, `raiseValue` lets the thread's handler replace the value. The
 * exception carries only the thread and the status, while the value of a runtime error stays on
 * top of that thread's stack for the protected call to fetch.
 */
#include "lua/core/errors.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "base/format.h"
#include "lua/core/calls.h"
#include "lua/core/debug_names.h"
#include "lua/core/scoped_value.h"

void (*lua_errorhook)(lua_State* L, int status) = nullptr;

namespace kestrel::lua {
namespace {

VariableName nameOfSlot(const Frame& frame, const Value* slot) {
    // The culprit may lie outside the stack, among the constants for instance, and `std::less`
    // orders unrelated pointers where `<` need not.
    const std::less<const Value*> before;
    if (!frame.isLua() || before(slot, frame.base) || !before(slot, frame.limit)) return {};
    return nameOfRegister(frame.prototype(), frame.currentPc(), static_cast<int>(slot - frame.base));
}

}  // namespace

const char* typeName(int type) {
    constexpr const char* kNames[] = {"nil",   "boolean",  "userdata", "number", "string",
                                      "table", "function", "userdata", "thread"};
    return type >= 0 && type < std::ssize(kNames) ? kNames[type] : "no value";
}

void throwStatus(lua_State* L, int status) {
    if (L->protectedCalls == 0) std::exit(EXIT_FAILURE);
    if (L->protectedCalls == 1 && lua_errorhook) lua_errorhook(L, status);
    throw script::LuaError{L, status};
}

void raiseValue(lua_State* L) {
    if (L->handler == lua_State::kHandlerRunning) throwStatus(L, LUA_ERRERR);
    if (L->handler != lua_State::kNoHandler) {
        const Value handler = L->stack[L->handler];
        if (!handler.isFunction()) throwStatus(L, LUA_ERRERR);
        // An error inside the handler then meets the first check and ends as `LUA_ERRERR` instead
        // of calling the handler again.
        const ScopedValue running(L->handler, lua_State::kHandlerRunning);
        const Value replacement = callValue(L, handler, L->top[-1]);
        // Stored in a second step, since the call may have moved the stack.
        L->top[-1] = replacement;
    }
    throwStatus(L, LUA_ERRRUN);
}

void raiseError(lua_State* L, std::string_view message) {
    std::string text = L->frame->isLua() ? positionOf(*L->frame) : "";
    text += message;
    L->push(L->universe.intern(text));
    raiseValue(L);
}

void raiseTypeError(lua_State* L, const Value& culprit, const char* operation) {
    const char* type = typeName(culprit.type());
    // Looked up before any push, which could move the stack under `culprit`.
    const VariableName variable = nameOfSlot(*L->frame, &culprit);
    if (!variable.name) raiseError(L, format("attempt to %s a %s value", operation, type));
    raiseError(L, format("attempt to %s %s `%s' (a %s value)", operation, variable.kind, variable.name, type));
}

void raiseOrderError(lua_State* L, Value left, Value right) {
    const char* leftType = typeName(left.type());
    const char* rightType = typeName(right.type());
    // Compares the texts, so a light and a full userdata are reported as two userdata values.
    if (std::string_view(leftType) == rightType) raiseError(L, format("attempt to compare two %s values", leftType));
    raiseError(L, format("attempt to compare %s with %s", leftType, rightType));
}

}  // namespace kestrel::lua
