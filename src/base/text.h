#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text helpers that ignore the locale: only ASCII letters have a case.
namespace kestrel {

constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isAsciiControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

/// What a Lua name may begin with, and what it may hold.
constexpr bool isNameStart(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isNameCharacter(char c) {
    return isNameStart(c) || isAsciiDigit(c);
}
constexpr bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// 0 to 15, or -1 for anything but a hexadecimal digit.
constexpr int hexDigitValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    const char lower = asciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool endsWithIgnoreCase(std::string_view text, std::string_view suffix);

/// Leaves a text alone that is nothing but the suffix.
std::string_view withoutSuffix(std::string_view text, std::string_view suffix);
std::string_view trim(std::string_view text, std::string_view characters = " \t\r\n");

/// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Reads as `atoi` does (blanks, a sign, digits; 0 without digits), but stops at the ends of the int's range.
int leadingInteger(std::string_view text);
/// The same, but empty when no digit was read.
std::optional<int> leadingIntegerIfAny(std::string_view text);
/// Reads as `strtod` does (blanks, a decimal number, "inf" or "nan"), in every locale; empty when nothing was read.
std::optional<double> leadingNumber(std::string_view text);

constexpr bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Where the character after the one at `offset` starts; at most the text's size.
std::size_t nextUtf8(std::string_view text, std::size_t offset);

/// Where the character before `offset` starts; at least 0.
std::size_t previousUtf8(std::string_view text, std::size_t offset);

void appendUtf8(std::string& text, char32_t codePoint);

}  // namespace kestrel
