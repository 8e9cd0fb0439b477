#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lua/lua.h"

namespace kestrel::app {
struct Logger;
}

namespace kestrel::script {

/// Puts the stack top back when it goes out of scope, unless a Lua error is passing: the stack is then the business of
/// the protected call that catches it.
class StackGuard {
public:
    explicit StackGuard(lua_State* L);
    ~StackGuard();
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    int top() const { return top_; }

private:
    lua_State* L_;
    int top_;
    int exceptions_;
};

/// `lua_pushlstring` for a view.
void pushString(lua_State* L, std::string_view text);

/// All bytes of a string or a number, converted like `lua_tostring`; `fallback` for any other value.
std::string_view toStringView(lua_State* L, int index, std::string_view fallback = {});

/// How a literal writes a carriage return. Both read back the same; a game's own text may expect one of them.
enum class CarriageReturn { kLetter, kDigits };

/// The body of a literal between two `quote` characters that reads back as exactly these bytes: \n, \r (or \013),
/// three digits for other control bytes, and a backslash before the quote and the backslash.
std::string escapeLuaString(std::string_view text, char quote = '\'', CarriageReturn cr = CarriageReturn::kLetter);

/// `escapeLuaString` with the quotes around it.
std::string quoteLuaString(std::string_view text, char quote = '\'', CarriageReturn cr = CarriageReturn::kLetter);

/// A name or any text put into a line of Lua that a window hands to a game: single quotes, and every control byte
/// but the line feed as three digits.
inline std::string quoteForGameLua(std::string_view text) {
    return quoteLuaString(text, '\'', CarriageReturn::kDigits);
}

/// Whether Lua code reserves the word, so that it names no variable.
bool isReservedWord(std::string_view word);

/// Is given the thread with the error value on top, and leaves it there.
using ErrorReport = std::function<void(lua_State*)>;

/// Logs "[lua-error] " and the message, or `fallback` for an error value that is no string.
ErrorReport logErrorsTo(app::Logger& logger, std::string fallback = "?");

/// `lua_pcall` without a handler. On an error it reports, pops the error value and returns false.
bool protectedCall(lua_State* L, int arguments, int results, const ErrorReport& report);

/// Like `protectedCall`, but returns the message, or `fallback` for an error value that is no string.
[[nodiscard]] std::optional<std::string> tryCall(lua_State* L, int arguments, int results,
                                                 std::string_view fallback = "?");

/// Loads a source or precompiled chunk and calls it without arguments. Either step fails like `tryCall`.
[[nodiscard]] std::optional<std::string> tryRun(lua_State* L, std::string_view chunk, const char* chunkName,
                                                int results = 0, std::string_view fallback = "?");

}  // namespace kestrel::script
