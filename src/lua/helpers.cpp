/*
 * Wraps the Lua C API for C++ callers: text goes in and out as string views, bytes become Lua
 * literals, and failed calls become return values. The call wrappers take the error value off the
 * stack, so a failure leaves neither the function, its arguments nor a message behind.
 */
#include "lua/helpers.h"

#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "lua/auxiliary.h"
#include "lua/compiler/token.h"

namespace kestrel::script {
namespace {

std::string popMessage(lua_State* L, std::string_view fallback) {
    // Copied before the pop, after which the string may be collected and a view of it would
    // dangle.
    std::string message(toStringView(L, -1, fallback));
    lua_pop(L, 1);
    return message;
}

}  // namespace

StackGuard::StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)), exceptions_(std::uncaught_exceptions()) {}

StackGuard::~StackGuard() {
    // Comparing with the saved count, not with zero, lets a guard work that was made while another
    // exception was already unwinding.
    if (std::uncaught_exceptions() == exceptions_) lua_settop(L_, top_);
}

void pushString(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

std::string_view toStringView(lua_State* L, int index, std::string_view fallback) {
    // Turns a number into a string in its stack slot, so this must not be used on a key during
    // `lua_next`.
    const char* text = lua_tostring(L, index);
    return text ? std::string_view(text, lua_strlen(L, index)) : fallback;
}

std::string escapeLuaString(std::string_view text, char quote, CarriageReturn cr) {
    std::string escaped;
    for (const char byte : text) {
        if (byte == '\n' || (byte == '\r' && cr == CarriageReturn::kLetter)) {
            escaped += byte == '\n' ? "\\n" : "\\r";
        } else if (isAsciiControl(byte)) {
            // Always three digits, so that a digit that follows is not read as part of the escape:
            // byte 1 before "2" gives \0012.
            escaped += format("\\%03d", byte);
        } else {
            if (byte == quote || byte == '\\') escaped += '\\';
            escaped += byte;
        }
    }
    return escaped;
}

bool isReservedWord(std::string_view word) {
    return lua::reservedWord(word).has_value();
}

std::string quoteLuaString(std::string_view text, char quote, CarriageReturn cr) {
    return quote + escapeLuaString(text, quote, cr) + quote;
}

ErrorReport logErrorsTo(app::Logger& logger, std::string fallback) {
    // The logger is held by reference and must outlive the report.
    return [&logger, fallback = std::move(fallback)](lua_State* L) {
        logger.log("[lua-error] " + std::string(toStringView(L, -1, fallback)));
    };
}

bool protectedCall(lua_State* L, int arguments, int results, const ErrorReport& report) {
    if (lua_pcall(L, arguments, results, 0) == 0) return true;
    if (report) report(L);
    lua_pop(L, 1);
    return false;
}

std::optional<std::string> tryCall(lua_State* L, int arguments, int results, std::string_view fallback) {
    if (lua_pcall(L, arguments, results, 0) == 0) return std::nullopt;
    return popMessage(L, fallback);
}

std::optional<std::string> tryRun(lua_State* L, std::string_view chunk, const char* chunkName, int results,
                                  std::string_view fallback) {
    // A failed load leaves its message where the function would be, so one pop cleans up.
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName) != 0) return popMessage(L, fallback);
    return tryCall(L, 0, results, fallback);
}

}  // namespace kestrel::script
