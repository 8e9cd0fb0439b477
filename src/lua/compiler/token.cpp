#include "lua/compiler/token.h"

#include <array>
#include <cstdint>

namespace kestrel::lua {
namespace {

constexpr int kFirstWord = static_cast<int>(Token::kAnd);
constexpr int kWordCount = static_cast<int>(Token::kWhile) - kFirstWord + 1;

// The reserved words come first, in the order of their tokens.
constexpr std::string_view kTexts[] = {
    "and",   "break", "continue", "do",  "else", "elseif", "end",    "false",   "for",     "function", "if",
    "in",    "local", "nil",      "not", "or",   "repeat", "return", "then",    "true",    "until",    "while",
    "*name", "..",    "...",      "==",  ">=",   "<=",     "~=",     "*number", "*string", "<eof>"};

constexpr std::size_t kShortestWord = 2;
constexpr std::size_t kLongestWord = 8;

// Every name of a script is looked up here, so the words are found by a hash that gives each a slot of its own
// rather than by comparing texts.
constexpr std::size_t kWordSlots = 64;
constexpr std::size_t kLengthWeight = 8;
constexpr std::int8_t kNoWord = -1;

constexpr std::size_t slotOf(std::string_view word) {
    const auto byte = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
    return (byte(word.front()) + byte(word.back()) + kLengthWeight * word.size()) % kWordSlots;
}

constexpr std::array<std::int8_t, kWordSlots> kWordInSlot = [] {
    std::array<std::int8_t, kWordSlots> slots{};
    slots.fill(kNoWord);
    for (int word = 0; word < kWordCount; ++word) slots[slotOf(kTexts[word])] = static_cast<std::int8_t>(word);
    return slots;
}();

constexpr bool eachWordHasItsSlot() {
    for (int word = 0; word < kWordCount; ++word) {
        if (kWordInSlot[slotOf(kTexts[word])] != word) return false;
        if (kTexts[word].size() < kShortestWord || kTexts[word].size() > kLongestWord) return false;
    }
    return true;
}
static_assert(eachWordHasItsSlot());

}  // namespace

std::string tokenText(Token token) {
    const int code = static_cast<int>(token);
    return code < kFirstWord ? std::string(1, static_cast<char>(code)) : std::string(kTexts[code - kFirstWord]);
}

Token wordToken(std::string_view word) {
    if (word.size() < kShortestWord || word.size() > kLongestWord) return Token::kName;
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a slot holds a word's number, or -1.
    const int found = kWordInSlot[slotOf(word)];
    if (found == kNoWord || kTexts[found] != word) return Token::kName;
    return static_cast<Token>(kFirstWord + found);
}

std::optional<Token> reservedWord(std::string_view word) {
    const Token token = wordToken(word);
    if (token == Token::kName) return std::nullopt;
    return token;
}

}  // namespace kestrel::lua
