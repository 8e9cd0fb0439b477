#pragma once

#include <span>

#include "support/script/script_fixture.h"

namespace kestrel::test {

/// Makes the Lua list `hostile` (`n` and the values in order) from Lua expressions, for tests that feed natives and
/// styles what a broken script may hand over. The globals that the expressions name must exist already.
void defineHostileValues(ScriptFixture& fixture, std::span<const char* const> values);

/// Calls each named global with every pair of the `hostile` values, in the first four places, and counts the calls that
/// raised.
int countRaisingCalls(ScriptFixture& fixture, std::span<const char* const> names);

}  // namespace kestrel::test
