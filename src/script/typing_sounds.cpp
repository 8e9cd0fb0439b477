/*
 * Picks one of `count` numbered sound files for a number: with a count of 3, number 7 gives
 * variant 02.
 */
#include "script/typing_sounds.h"

#include "base/format.h"

namespace kestrel::script {

std::string TypingSounds::fileFor(std::uint32_t number) const {
    if (count <= 0) return {};
    const unsigned variant = number % static_cast<unsigned>(count) + 1;
    return prefix + format("%02u", variant) + suffix;
}

}  // namespace kestrel::script
