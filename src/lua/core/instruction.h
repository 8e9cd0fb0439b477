/*
 * Defines the 32-bit code word: its opcodes, the packing of its fields, and which operands of an
 * opcode are registers, constants or a jump behind it. Words are built with `abc` or `abx`, and
 * the getters and setters all work through `field` and `setField`. Bx covers the same bits as B
 * and C together, so writing one overwrites the other.
 */
#pragma once

#include <cstdint>

namespace kestrel::lua {

// The position in this list is the number stored in the code word, so inserting or reordering
// entries changes the meaning of existing chunks.
enum class Opcode : std::uint8_t {
    kMove,
    kLoadK,
    kLoadBool,
    kLoadNil,
    kGetUpval,
    kGetGlobal,
    kGetTable,
    kSetGlobal,
    kSetUpval,
    kSetTable,
    kNewTable,
    kSelf,
    kAdd,
    kSub,
    kMul,
    kDiv,
    kPow,
    kUnm,
    kNot,
    kConcat,
    kJmp,
    kEq,
    kLt,
    kLe,
    kTest,
    kCall,
    kTailCall,
    kReturn,
    kForLoop,
    kTForLoop,
    kTForPrep,
    kSetList,
    kSetListO,
    kClose,
    kClosure,
};

// Counts on kClosure being the last entry; an opcode added behind it would be left out.
inline constexpr int kOpcodeCount = static_cast<int>(Opcode::kClosure) + 1;

/// A function has at most this many registers. An RK operand from here up names a constant.
inline constexpr int kMaxRegisters = 250;
/// A constructor stores its list items in batches of this size.
inline constexpr int kListBatch = 32;

/// One word of code, as chunks store it.
class Instruction {
public:
    static constexpr int kOpcodeBits = 6;
    static constexpr int kABits = 8;
    static constexpr int kBBits = 9;
    static constexpr int kCBits = 9;
    static constexpr int kMaxBC = (1 << kBBits) - 1;
    static constexpr int kMaxBx = (1 << (kBBits + kCBits)) - 1;
    // Bx is unsigned, so offsets are stored with this bias of 131071. A jump of -1 is kept as
    // 131070, and the range runs from -131071 to 131072.
    static constexpr int kMaxOffset = kMaxBx / 2;

    constexpr explicit Instruction(std::uint32_t word) : word_(word) {}

    // `c` must fit its 9 bits, or it spills into B here, before any mask is applied. B 2 and C 5
    // give a Bx of 2 * 512 + 5 = 1029.
    static constexpr Instruction abc(Opcode opcode, int a, int b, int c) { return abx(opcode, a, b << kCBits | c); }

    static constexpr Instruction abx(Opcode opcode, int a, int bx) {
        Instruction made(0);
        made.setOpcode(opcode);
        made.setA(a);
        made.setBx(bx);
        return made;
    }

    constexpr std::uint32_t word() const { return word_; }
    // The cast is unchecked: six bits reach 63, while the opcodes end at 34.
    constexpr Opcode opcode() const { return static_cast<Opcode>(field(0, kOpcodeBits)); }
    constexpr int a() const { return field(kAShift, kABits); }
    constexpr int b() const { return field(kBShift, kBBits); }
    constexpr int c() const { return field(kCShift, kCBits); }
    constexpr int bx() const { return field(kCShift, kBBits + kCBits); }
    /// Of a jump, counted from the next instruction.
    constexpr int offset() const { return bx() - kMaxOffset; }

    constexpr void setOpcode(Opcode opcode) { setField(0, kOpcodeBits, static_cast<int>(opcode)); }
    constexpr void setA(int value) { setField(kAShift, kABits, value); }
    constexpr void setB(int value) { setField(kBShift, kBBits, value); }
    constexpr void setC(int value) { setField(kCShift, kCBits, value); }
    constexpr void setBx(int value) { setField(kCShift, kBBits + kCBits, value); }
    constexpr void setOffset(int value) { setBx(value + kMaxOffset); }

private:
    // From the low end, the opcode takes bits 0 to 5, C 6 to 14, B 15 to 23 and A 24 to 31.
    static constexpr int kCShift = kOpcodeBits;
    static constexpr int kBShift = kCShift + kCBits;
    static constexpr int kAShift = kBShift + kBBits;

    constexpr int field(int shift, int bits) const { return static_cast<int>(word_ >> shift & ((1U << bits) - 1)); }

    constexpr void setField(int shift, int bits, int value) {
        const std::uint32_t mask = ((1U << bits) - 1) << shift;
        // The mask cuts off bits of `value` that do not fit, so neighbouring fields survive but an
        // oversized value is silently shortened.
        word_ = (word_ & ~mask) | (static_cast<std::uint32_t>(value) << shift & mask);
    }

    std::uint32_t word_;
};

constexpr bool isConstantOperand(int operand) {
    return operand >= kMaxRegisters;
}

/// How an opcode uses its operands.
struct OperandUse {
    static constexpr unsigned kSetsA = 1;
    static constexpr unsigned kBRegister = 2;
    static constexpr unsigned kBRk = 4;
    static constexpr unsigned kCRk = 8;
    static constexpr unsigned kBxConstant = 16;
    /// The next instruction is the jump that this one takes or skips.
    static constexpr unsigned kJumpFollows = 32;

    static constexpr unsigned of(Opcode opcode) {
        using enum Opcode;
        switch (opcode) {
            case kMove:
            case kLoadNil:
            case kUnm:
            // For LOADNIL, B is the last register of the run to clear, not a source.
            case kNot: return kSetsA | kBRegister;
            case kLoadK:
            case kGetGlobal: return kSetsA | kBxConstant;
            case kLoadBool:
            case kGetUpval:
            case kNewTable:
            case kClosure: return kSetsA;
            case kGetTable:
            case kSelf:
            case kConcat: return kSetsA | kBRegister | kCRk;
            // A is read here, as the value to store, so it is not marked as set.
            case kSetGlobal: return kBxConstant;
            case kSetTable: return kBRk | kCRk;
            case kAdd:
            case kSub:
            case kMul:
            case kDiv:
            case kPow: return kSetsA | kBRk | kCRk;
            case kEq:
            case kLt:
            case kLe: return kJumpFollows | kBRk | kCRk;
            case kTest: return kJumpFollows | kSetsA | kBRegister;
            case kTForLoop: return kJumpFollows;
            // 0 means that none of these flags fits, not that the operands are unused: a call, for
            // example, works on registers from A up.
            default: return 0;
        }
    }
};

/// NEWTABLE's B holds a size as three bits and a shift, rounded up.
inline constexpr int kSizeMantissaBits = 3;

constexpr int encodeArraySize(int size) {
    int shift = 0;
    // Halving rounds up, so the decoded size is not below the one asked for. 100 goes to 50, 25,
    // 13 and 7 in four halvings, is stored as 4 << 3 | 7 = 39, and stands for 7 << 4 = 112. Sizes
    // up to 7 are stored exactly.
    for (; size >= 1 << kSizeMantissaBits; ++shift) size = (size + 1) / 2;
    return shift << kSizeMantissaBits | size;
}

}  // namespace kestrel::lua
