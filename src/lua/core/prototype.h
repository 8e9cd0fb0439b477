#pragma once

#include <vector>

#include "lua/core/instruction.h"
#include "lua/core/objects.h"
#include "lua/core/step.h"

namespace kestrel::lua {

class Heap;

struct LocalVariable {
    String* name = nullptr;
    int firstPc = 0;
    /// The first instruction at which it is dead.
    int endPc = 0;
};

/// The code of a function, which all its closures share. The compiler or the loader fills it and then seals it.
struct Prototype : Object {
    static constexpr Kind kKind = Kind::kPrototype;

    /// Makes the steps and adds the vectors to the heap's count.
    void seal(Heap& heap);

    /// 0 in a chunk without lines.
    int lineAt(int pc) const { return lines.empty() ? 0 : lines[pc]; }

    std::uint8_t upvalueCount = 0;
    std::uint8_t parameterCount = 0;
    std::uint8_t registerCount = 0;
    bool isVararg = false;
    std::vector<Step> steps;
    std::vector<Value> constants;
    std::vector<Instruction> code;
    std::vector<Prototype*> nested;
    std::vector<int> lines;
    std::vector<LocalVariable> locals;
    std::vector<String*> upvalueNames;
    String* source = nullptr;
    int lineDefined = 0;
    std::size_t chargedBytes = 0;
};

}  // namespace kestrel::lua
