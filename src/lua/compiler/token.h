#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::lua {

/// A token of one character is that character's code, whether or not it has a name here.
enum class Token : int {
    kAssign = '=',
    kCloseBrace = '}',
    kCloseBracket = ']',
    kCloseParen = ')',
    kColon = ':',
    kComma = ',',
    kDot = '.',
    kGreater = '>',
    kLess = '<',
    kMinus = '-',
    kOpenBrace = '{',
    kOpenBracket = '[',
    kOpenParen = '(',
    kPlus = '+',
    kPower = '^',
    kSemicolon = ';',
    kSlash = '/',
    kStar = '*',
    kTilde = '~',

    kAnd = 257,
    kBreak,
    kContinue,
    kDo,
    kElse,
    kElseIf,
    kEnd,
    kFalse,
    kFor,
    kFunction,
    kIf,
    kIn,
    kLocal,
    kNil,
    kNot,
    kOr,
    kRepeat,
    kReturn,
    kThen,
    kTrue,
    kUntil,
    kWhile,
    kName,
    kConcat,
    kDots,
    kEqual,
    kGreaterEqual,
    kLessEqual,
    kNotEqual,
    kNumber,
    kString,
    kEndOfInput,
};

/// As messages show it.
std::string tokenText(Token token);

std::optional<Token> reservedWord(std::string_view word);
/// The reserved word's token, or `kName`.
Token wordToken(std::string_view word);

}  // namespace kestrel::lua
