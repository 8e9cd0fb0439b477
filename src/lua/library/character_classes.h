#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The classes of patterns, as the "C" locale has them.
namespace kestrel::lua {

/// Each letter's place is that of its class's bit.
inline constexpr std::string_view kClassLetters = "acdlpsuwxz";

constexpr std::uint16_t classesOf(int c) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    const bool alphanumeric = lower || upper || digit;
    const bool memberships[] = {lower || upper,
                                c < ' ' || c == 0x7F,
                                digit,
                                lower,
                                c > ' ' && c <= '~' && !alphanumeric,
                                c == ' ' || (c >= '\t' && c <= '\r'),
                                upper,
                                alphanumeric,
                                digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'),
                                c == 0};
    unsigned bits = 0;
    for (std::size_t bit = 0; bit < kClassLetters.size(); ++bit) bits |= static_cast<unsigned>(memberships[bit]) << bit;
    return static_cast<std::uint16_t>(bits);
}

constexpr std::uint16_t classNamedBy(int letter) {
    const bool isUpper = letter >= 'A' && letter <= 'Z';
    const std::size_t bit = kClassLetters.find(static_cast<char>(isUpper ? letter - 'A' + 'a' : letter));
    return bit == std::string_view::npos ? 0 : static_cast<std::uint16_t>(1U << bit);
}

constexpr std::array<std::uint16_t, 256> tabulate(std::uint16_t (*rule)(int)) {
    std::array<std::uint16_t, 256> table = {};
    for (std::size_t c = 0; c < table.size(); ++c) table[c] = rule(static_cast<int>(c));
    return table;
}

inline constexpr auto kClassesOfByte = tabulate(classesOf);
inline constexpr auto kClassOfLetter = tabulate(classNamedBy);

/// Whether a byte matches the percent sign with that letter. A capital means the complement, and a character that names
/// no class means itself.
inline bool matchesEscape(unsigned char byte, unsigned char letter) {
    const std::uint16_t wanted = kClassOfLetter[letter];
    if (wanted == 0) return byte == letter;
    return ((kClassesOfByte[byte] & wanted) != 0) == (letter >= 'a');
}

}  // namespace kestrel::lua
