#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/bytes.h"
#include "base/text.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"

using namespace kestrel;

namespace {

// Backtracking takes the subject's length to the power of the number of quantifiers.
constexpr std::size_t kLongestSubject = 20;
constexpr int kMostQuantifiers = 5;

// A search must agree with trying the anchored pattern at each place in turn.
constexpr std::string_view kProgram = R"(
    return function(pattern, subject, replacement)
        pcall(string.gsub, subject, pattern, replacement)
        pcall(string.gsub, subject, pattern, function(first) return first end)
        pcall(function() for _ in string.gfind(subject, pattern) do end end)
        pcall(string.format, pattern, subject, replacement, -1e300, 0 / 0)

        local valid, first, last = pcall(string.find, subject, pattern)
        if not valid or pattern:find("^[%^)]") or pattern:find("%z") or not pattern:find("[$*+?.([%%-]") then return end
        for at = 1, first or subject:len() + 1 do
            local _, anchoredFirst, anchoredLast = pcall(string.find, subject, "^" .. pattern, at)
            assert(anchoredFirst == (at == first and first or nil) and anchoredLast == (at == first and last or nil))
        end
    end
)";

bool isQuantifier(char c) {
    return c == '*' || c == '+' || c == '-' || c == '?';
}

}  // namespace

/// The input's lines are the pattern, the subject and the replacement.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> lines = split(asText({data, size}), '\n');
    lines.resize(3);
    if (std::ranges::count_if(lines[0], isQuantifier) > kMostQuantifiers) return 0;
    lines[1] = lines[1].substr(0, kLongestSubject);

    static const script::LuaState state;
    if (lua_gettop(state.L) == 0 && script::tryRun(state.L, kProgram, "=patterns", 1)) std::abort();
    lua_pushvalue(state.L, 1);
    for (const std::string_view line : lines) script::pushString(state.L, line);
    if (script::tryCall(state.L, 3, 0)) std::abort();
    return 0;
}
