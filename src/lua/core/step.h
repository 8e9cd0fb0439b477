#pragma once

#include <cstdint>

#include "lua/core/value.h"

namespace kestrel::lua {

/// An opcode, narrowed by what its operands are. R stands for a register and K for the step's constant.
enum class Action : std::uint8_t {
    Move,
    LoadConstant,
    LoadConstantAndSkip,
    LoadNils,
    GetUpvalue,
    SetUpvalue,
    GetGlobal,
    SetGlobal,
    GetField,
    GetIndexR,
    GetIndexK,
    GetMethod,
    SetField,
    SetFieldToConstant,
    SetIndexR,
    SetIndexRToConstant,
    SetIndexK,
    NewTable,
    AddRR,
    AddRK,
    AddKR,
    SubRR,
    SubRK,
    SubKR,
    MulRR,
    MulRK,
    MulKR,
    DivRR,
    DivRK,
    DivKR,
    Negate,
    Not,
    Jump,
    EqualRR,
    EqualRK,
    LessRR,
    LessRK,
    LessKR,
    LessEqualRR,
    LessEqualRK,
    LessEqualKR,
    Test,
    TestAndCopy,
    Call,
    TailCall,
    Return,
    NumericLoop,
    GenericLoop,
    Close,
    /// Has no short cut: `executeInFull` runs the instruction.
    InFull,
};

/// An instruction unpacked for the interpreter. A function has one step for each instruction.
struct Step {
    Action action = Action::InFull;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    /// The distance of a jump from the next step (a test has that of its jump), the index of a constant to store, or
    /// the array size of a new table.
    std::int32_t extra = 0;
    Value constant;
};

struct Prototype;

/// The code must come from the compiler or have passed the verifier.
Step decodeStep(const Prototype& prototype, int pc);

}  // namespace kestrel::lua
