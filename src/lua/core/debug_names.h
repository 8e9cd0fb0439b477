#pragma once

#include <string>
#include <string_view>

#include "lua/core/thread.h"

/// What messages and debug records call a chunk, a place in it and a variable.
namespace kestrel::lua {

struct VariableName {
    /// "local", "global", "field" or "method".
    const char* kind = "";
    /// Null when none is known.
    const char* name = nullptr;
};

/// Where the value came from that the register holds at `pc`.
VariableName nameOfRegister(const Prototype& prototype, int pc, int reg);

/// The printable form of a chunk's name, which fits a buffer of `room` bytes with its terminator.
std::string shortSource(std::string_view source, std::size_t room);

/// "source:line: " of a Lua frame.
std::string positionOf(const Frame& frame);

}  // namespace kestrel::lua
