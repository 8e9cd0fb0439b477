/*
 * Registers the `string` library and holds its simpler functions, while formatting and pattern
 * matching are only listed in its table. The natives here check their arguments, work on views of
 * the Lua strings and return how many results they pushed. Those that make longer text collect it
 * in a builder, whose `push` must come last.
 */
#include <algorithm>
#include <limits>

#include "base/text.h"
#include "lua/core/text_builder.h"
#include "lua/libraries.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

int length(lua_State* L) {
    return results(L, Value::number(static_cast<double>(stringArgument(L, 1).size())));
}

int substring(lua_State* L) {
    const std::string_view text = stringArgument(L, 1);
    // Clamping both ends keeps `substr` in range: positions 2 and 4 of "hello" become `substr(1,
    // 3)`, which is "ell". An empty or reversed range gives "".
    const std::int64_t first = std::max<std::int64_t>(absolutePosition(luaL_checkint(L, 2), text), 1);
    const std::int64_t last = std::min<std::int64_t>(absolutePosition(luaL_optint(L, 3, -1), text), std::ssize(text));
    return textResult(L, first <= last ? text.substr(first - 1, last - first + 1) : "");
}

/// Pushes the text with each byte changed by `change`.
template <char (*change)(char)>
int changeEachByte(lua_State* L) {
    const std::string_view text = stringArgument(L, 1);
    TextBuilder changed(L);
    std::ranges::transform(text, changed.extend(text.size()), change);
    changed.push();
    return 1;
}

int lower(lua_State* L) {
    return changeEachByte<asciiLower>(L);
}

int upper(lua_State* L) {
    return changeEachByte<asciiUpper>(L);
}

int fromBytes(lua_State* L) {
    TextBuilder text(L);
    for (int argument = 1; argument <= lua_gettop(L); ++argument) {
        const int code = luaL_checkint(L, argument);
        // Checked before the cast, which would fold 256 into 0.
        if (code < 0 || code > std::numeric_limits<unsigned char>::max()) luaL_argerror(L, argument, "invalid value");
        text.append(static_cast<char>(code));
    }
    text.push();
    return 1;
}

int repeat(lua_State* L) {
    const std::string_view piece = stringArgument(L, 1);
    // A negative count is taken as 0. An empty piece makes the size 0, so the loop below does not
    // run forever.
    const std::size_t size = piece.size() * std::max(0, luaL_checkint(L, 2));
    TextBuilder text(L);
    text.reserve(size);
    while (text.view().size() < size) text.append(piece);
    text.push();
    return 1;
}

int byteAt(lua_State* L) {
    const std::string_view text = stringArgument(L, 1);
    const std::int64_t position = absolutePosition(luaL_optint(L, 2, 1), text);
    // Outside the text there is no result at all, not even nil.
    if (position < 1 || position > std::ssize(text)) return 0;
    // Without the cast, bytes above 127 could come out negative.
    return results(L, Value::number(static_cast<unsigned char>(text[position - 1])));
}

int appendToBuilder(lua_State* /*L*/, const void* bytes, std::size_t size, void* builder) {
    static_cast<TextBuilder*>(builder)->append({static_cast<const char*>(bytes), size});
    return 1;
}

int dump(lua_State* L) {
    // `lua_dump` writes the function on top of the stack, and further arguments may lie above the
    // first.
    L->push(functionArgument(L, 1));
    TextBuilder chunk(L);
    if (!lua_dump(L, appendToBuilder, &chunk)) luaL_error(L, "unable to dump given function");
    chunk.push();
    return 1;
}

// The null entry ends the list for `luaL_openlib`.
constexpr luaL_reg kFunctions[] = {
    {"len", length},           {"sub", substring},   {"lower", lower},       {"upper", upper}, {"char", fromBytes},
    {"rep", repeat},           {"byte", byteAt},     {"format", formatText}, {"dump", dump},   {"find", findInText},
    {"gfind", iterateMatches}, {"gsub", substitute}, {nullptr, nullptr}};

}  // namespace
}  // namespace kestrel::lua

int luaopen_string(lua_State* L) {
    luaL_openlib(L, "string", kestrel::lua::kFunctions, 0);
    return 1;
}
