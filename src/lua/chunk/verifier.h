#pragma once

#include "lua/core/prototype.h"

namespace kestrel::lua {

/// Whether every operand and jump of the function's own code stays inside the function. The interpreter relies on that,
/// and checks the types of values itself.
bool isSafeToRun(const Prototype& function);

}  // namespace kestrel::lua
