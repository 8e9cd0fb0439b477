#include "lua/compiler/token.h"

#include <algorithm>
#include <span>

namespace kestrel::lua {
namespace {

constexpr int kFirstWord = static_cast<int>(Token::kAnd);
constexpr int kWordCount = static_cast<int>(Token::kWhile) - kFirstWord + 1;

// The reserved words come first and are sorted.
constexpr std::string_view kTexts[] = {
    "and",   "break", "continue", "do",  "else", "elseif", "end",    "false",   "for",     "function", "if",
    "in",    "local", "nil",      "not", "or",   "repeat", "return", "then",    "true",    "until",    "while",
    "*name", "..",    "...",      "==",  ">=",   "<=",     "~=",     "*number", "*string", "<eof>"};

}  // namespace

std::string tokenText(Token token) {
    const int code = static_cast<int>(token);
    return code < kFirstWord ? std::string(1, static_cast<char>(code)) : std::string(kTexts[code - kFirstWord]);
}

std::optional<Token> reservedWord(std::string_view word) {
    const auto words = std::span(kTexts).first(kWordCount);
    const auto found = std::lower_bound(words.begin(), words.end(), word);
    if (found == words.end() || *found != word) return std::nullopt;
    return static_cast<Token>(kFirstWord + (found - words.begin()));
}

}  // namespace kestrel::lua
