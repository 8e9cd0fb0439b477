/*
 * Finishes a filled prototype: decodes a step for each instruction, trims the vectors and charges
 * their bytes to the heap.
 */
#include "lua/core/prototype.h"

#include "lua/core/heap.h"

namespace kestrel::lua {
namespace {

template <typename... T>
std::size_t trimAndMeasure(std::vector<T>&... vectors) {
    (vectors.shrink_to_fit(), ...);
    return (std::span(vectors).size_bytes() + ...);
}

}  // namespace

void Prototype::seal(Heap& heap) {
    steps.reserve(code.size());
    // Decoding also reads `constants` and `nested`, so they must be complete by now.
    for (int pc = 0; pc < std::ssize(code); ++pc) steps.push_back(decodeStep(*this, pc));
    const std::size_t bytes = trimAndMeasure(steps, constants, code, nested, lines, locals, upvalueNames);
    heap.charge(bytes);
    chargedBytes = bytes;
}

}  // namespace kestrel::lua
