#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lua/compiler/token.h"
#include "lua/core/objects.h"

namespace kestrel::lua {

/// Cuts source text into tokens, and raises every syntax error because it knows the place.
class Lexer {
public:
    /// Reads the first token. `source` must outlive the lexer.
    Lexer(lua_State* L, std::string_view source, String* chunkName);

    Token token() const { return current_.token; }
    /// The number, the string or the name of the current token.
    Value value() const { return current_.value; }
    void advance();
    Token peek();

    /// The line that reading has reached.
    int line() const { return line_; }
    /// The line of the last token that was passed.
    int previousLine() const { return previousLine_; }

    [[noreturn]] void fail(std::string_view message) const;
    void checkLimit(std::ptrdiff_t count, int limit, const char* what) const;

private:
    struct Lexeme {
        Token token = Token::kEndOfInput;
        Value value;
    };

    [[noreturn]] void failNear(std::string_view message, const std::string& near) const;

    bool atEnd() const { return rest_.empty(); }
    char next() const { return atEnd() ? '\0' : rest_.front(); }
    char take();
    void countLine();
    bool skip(std::string_view text);
    bool nextButOneIs(char c) const;
    void skipLine();
    void skipBlanksAndComments();

    Lexeme scan();
    /// A symbol of one character, or of two when the second follows.
    Token pair(char second, Token both);
    Token scanSymbol();
    Lexeme scanWord();
    Lexeme scanDecimal();
    Lexeme scanHexadecimal();
    void skipDigits();
    Lexeme scanQuoted();
    char scanEscape();
    Lexeme scanLongString();
    std::string_view takeBracketed(const char* complaint);

    lua_State* L_;
    String* chunkName_;
    std::string_view rest_;
    int line_ = 1;
    int previousLine_ = 1;
    Lexeme current_;
    std::optional<Lexeme> ahead_;
    /// The last number or string as it was read, for messages.
    std::string literal_;
};

}  // namespace kestrel::lua
