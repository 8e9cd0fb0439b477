#pragma once

#include <cstdint>

#include "lua/core/value.h"

namespace kestrel::lua {

/// An opcode, narrowed by what its operands are. R stands for a register and K for the step's constant.
enum class Action : std::uint8_t {
    kMove,
    kLoadConstant,
    kLoadConstantAndSkip,
    kLoadNils,
    kGetUpvalue,
    kSetUpvalue,
    kGetGlobal,
    kSetGlobal,
    kGetField,
    kGetIndexR,
    kGetIndexK,
    kGetMethod,
    kSetField,
    kSetFieldToConstant,
    kSetIndexR,
    kSetIndexRToConstant,
    kSetIndexK,
    kNewTable,
    kAddRr,
    kAddRk,
    kAddKr,
    kSubRr,
    kSubRk,
    kSubKr,
    kMulRr,
    kMulRk,
    kMulKr,
    kDivRr,
    kDivRk,
    kDivKr,
    kNegate,
    kNot,
    kJump,
    kEqualRr,
    kEqualRk,
    kLessRr,
    kLessRk,
    kLessKr,
    kLessEqualRr,
    kLessEqualRk,
    kLessEqualKr,
    kTest,
    kTestAndCopy,
    kCall,
    kTailCall,
    kReturn,
    kNumericLoop,
    kGenericLoop,
    kClose,
    kStoreList,
    kClosure,
    kConcatenate,
    /// Has no short cut: `executeInFull` runs the instruction.
    kInFull,
};

/// An instruction unpacked for the interpreter. A function has one step for each instruction.
struct Step {
    Action action = Action::kInFull;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    /// The distance of a jump from the next step (a test has that of its jump), the index of a constant to store, the
    /// array size of a new table, the index that a list's items follow, or a closure's number of upvalues.
    std::int32_t extra = 0;
    Value constant;
};

struct Prototype;

/// The code must come from the compiler or have passed the verifier.
Step decodeStep(const Prototype& prototype, int pc);

}  // namespace kestrel::lua
