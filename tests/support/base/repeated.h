/*
 * Joins copies of a text end to end; a count of zero or less gives an empty string.
 */
#pragma once

#include <string>
#include <string_view>

namespace kestrel::test {

inline std::string repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

}  // namespace kestrel::test
