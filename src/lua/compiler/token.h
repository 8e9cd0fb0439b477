#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::lua {

/// A token of one character is that character's code, whether or not it has a name here.
enum class Token : int {
    Assign = '=',
    CloseBrace = '}',
    CloseBracket = ']',
    CloseParen = ')',
    Colon = ':',
    Comma = ',',
    Dot = '.',
    Greater = '>',
    Less = '<',
    Minus = '-',
    OpenBrace = '{',
    OpenBracket = '[',
    OpenParen = '(',
    Plus = '+',
    Power = '^',
    Semicolon = ';',
    Slash = '/',
    Star = '*',
    Tilde = '~',

    And = 257,
    Break,
    Continue,
    Do,
    Else,
    ElseIf,
    End,
    False,
    For,
    Function,
    If,
    In,
    Local,
    Nil,
    Not,
    Or,
    Repeat,
    Return,
    Then,
    True,
    Until,
    While,
    Name,
    Concat,
    Dots,
    Equal,
    GreaterEqual,
    LessEqual,
    NotEqual,
    Number,
    String,
    EndOfInput,
};

/// As messages show it.
std::string tokenText(Token token);

std::optional<Token> reservedWord(std::string_view word);

}  // namespace kestrel::lua
