/*
 * Composes Lua source from C++ lists and runs it in the fixture; the global `hostile` that the
 * first function stores is what the second loops over.
 */
#include "support/script/hostile_values.h"

#include <string>

namespace kestrel::test {

void defineHostileValues(ScriptFixture& fixture, std::span<const char* const> values) {
    std::string list;
    for (const char* value : values) list += std::string(value) + ", ";
    // The count is stored as `n` because a nil among the values leaves a hole that Lua's own
    // length cannot be trusted with.
    fixture.run("hostile = {n = " + std::to_string(values.size()) + ", " + list + "}");
}

int countRaisingCalls(ScriptFixture& fixture, std::span<const char* const> names) {
    std::string list;
    for (const char* name : names) list += std::string("'") + name + "', ";
    // Three hostile values make nine calls per name. A name without a global counts nine failures,
    // as `pcall` of nil fails too.
    fixture.run("failures = 0 for _, name in ipairs{" + list +
                "} do local f = _G[name] "
                "for i = 1, hostile.n do for j = 1, hostile.n do "
                "local ok = pcall(f, hostile[i], hostile[j], hostile[i], hostile[j]) "
                "if not ok then failures = failures + 1 end end end end");
    return std::stoi(fixture.eval("failures"));
}

}  // namespace kestrel::test
