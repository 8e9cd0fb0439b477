/*
 * Fixes the header of a precompiled chunk: signature, version, byte order, field sizes and a test
 * number, in that order. The writer emits these values and the loader compares what it reads with
 * them, so a change here affects both.
 */
#pragma once

#include <array>
#include <string_view>

#include "lua/core/instruction.h"

/// What the loader and the writer of precompiled chunks agree on.
namespace kestrel::lua::chunk {

inline constexpr std::string_view kSignature = "\033Lua";
// Major and minor version share the byte, four bits each: 0x50 is 5.0.
inline constexpr int kVersion = 0x50;
inline constexpr int kLittleEndian = 1;
inline constexpr double kTestNumber = 3.14159265358979323846e7;

struct SizeField {
    const char* name;
    int size;
};

inline constexpr std::array<SizeField, 8> kSizeFields = {{{"int", 4},
                                                          {"size_t", 8},
                                                          {"Instruction", 4},
                                                          {"OP", Instruction::kOpcodeBits},
                                                          {"A", Instruction::kABits},
                                                          {"B", Instruction::kBBits},
                                                          {"C", Instruction::kCBits},
                                                          {"number", 8}}};

}  // namespace kestrel::lua::chunk
