#include "lua/compiler/lexer.h"

#include <algorithm>
#include <limits>

#include "base/format.h"
#include "base/text.h"
#include "lua/core/debug_names.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"
#include "lua/core/universe.h"

namespace kestrel::lua {
namespace {

constexpr std::size_t kRoomForChunkName = 80;
constexpr int kMaxLines = std::numeric_limits<int>::max() - 2;
constexpr int kMaxHexDigits = 8;
constexpr int kMaxEscapeDigits = 3;

struct Symbol {
    std::string_view text;
    Token token;
};

constexpr Symbol kLongSymbols[] = {{"...", Token::kDots},        {"..", Token::kConcat},    {"==", Token::kEqual},
                                   {">=", Token::kGreaterEqual}, {"<=", Token::kLessEqual}, {"~=", Token::kNotEqual}};

}  // namespace

Lexer::Lexer(lua_State* L, std::string_view source, String* chunkName) : L_(L), chunkName_(chunkName), rest_(source) {
    if (next() == '#') skipLine();
    advance();
}

void Lexer::advance() {
    previousLine_ = line_;
    current_ = ahead_ ? *ahead_ : scan();
    ahead_.reset();
}

Token Lexer::peek() {
    if (!ahead_) ahead_ = scan();
    return ahead_->token;
}

void Lexer::fail(std::string_view message) const {
    if (token() == Token::kName) failNear(message, value().asString()->text());
    failNear(message, token() == Token::kNumber || token() == Token::kString ? literal_ : tokenText(token()));
}

void Lexer::failNear(std::string_view message, const std::string& near) const {
    const std::string place = shortSource(chunkName_->view(), kRoomForChunkName);
    const std::string text =
        format("%s:%d: %s near `%s'", place.c_str(), line_, std::string(message).c_str(), near.c_str());
    L_->push(L_->universe.intern(text));
    throwStatus(L_, LUA_ERRSYNTAX);
}

void Lexer::checkLimit(std::ptrdiff_t count, int limit, const char* what) const {
    if (count > limit) fail(format("too many %s (limit=%d)", what, limit));
}

char Lexer::take() {
    const char taken = rest_.front();
    rest_.remove_prefix(1);
    if (taken == '\n') checkLimit(++line_, kMaxLines, "lines in a chunk");
    return taken;
}

bool Lexer::skip(std::string_view text) {
    // Nearly every call fails on the first character, which costs less to compare here than in the library.
    if (next() != text.front() || !rest_.starts_with(text)) return false;
    rest_.remove_prefix(text.size());
    return true;
}

// Stops at the line break, which is still to be counted.
void Lexer::skipLine() {
    rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
}

void Lexer::skipBlanksAndComments() {
    for (;;) {
        if (isAsciiSpace(next())) {
            take();
        } else if (skip("--[[")) {
            takeBracketed("unfinished long comment");
        } else if (skip("--")) {
            skipLine();
        } else {
            return;
        }
    }
}

Lexer::Lexeme Lexer::scan() {
    skipBlanksAndComments();
    if (atEnd()) return {};
    const char first = next();
    if (isNameStart(first)) return scanWord();
    if (first == '"' || first == '\'') return scanQuoted();
    if (skip("[[")) return scanLongString();
    if (skip("0x")) return scanHexadecimal();
    if (isAsciiDigit(first) || (first == '.' && rest_.size() > 1 && isAsciiDigit(rest_[1]))) return scanDecimal();
    return {scanSymbol(), Value()};
}

Token Lexer::scanSymbol() {
    for (const Symbol& symbol : kLongSymbols) {
        if (skip(symbol.text)) return symbol.token;
    }
    if (isAsciiControl(next())) failNear("invalid control char", format("char(%d)", next()));
    return static_cast<Token>(static_cast<unsigned char>(take()));
}

Lexer::Lexeme Lexer::scanWord() {
    const std::string_view word(rest_.begin(), std::ranges::find_if_not(rest_, isNameCharacter));
    rest_.remove_prefix(word.size());
    if (const std::optional<Token> reserved = reservedWord(word)) return {*reserved, Value()};
    return {Token::kName, L_->universe.intern(word)};
}

void Lexer::keepDigits() {
    while (isAsciiDigit(next())) literal_ += take();
}

Lexer::Lexeme Lexer::scanDecimal() {
    literal_ = skip(".") ? "." : "";
    keepDigits();
    if (skip("..")) failNear("ambiguous syntax (decimal point x string concatenation)", literal_ + "..");
    if (next() == '.') literal_ += take();
    keepDigits();
    if (asciiLower(next()) == 'e') {
        literal_ += take();
        if (next() == '+' || next() == '-') literal_ += take();
        keepDigits();
    }
    const std::optional<double> number = textToNumber(literal_);
    if (!number) failNear("malformed number", literal_);
    return {Token::kNumber, Value::number(*number)};
}

Lexer::Lexeme Lexer::scanHexadecimal() {
    literal_ = "0x";
    if (hexDigitValue(next()) < 0) failNear("malformed number", literal_);
    std::uint32_t number = 0;
    for (int digits = 0; digits < kMaxHexDigits && hexDigitValue(next()) >= 0; ++digits) {
        number = number * 16 + hexDigitValue(next());
        literal_ += take();
    }
    return {Token::kNumber, Value::number(number)};
}

Lexer::Lexeme Lexer::scanQuoted() {
    const char quote = take();
    literal_ = quote;
    while (next() != quote) {
        if (atEnd()) failNear("unfinished string", tokenText(Token::kEndOfInput));
        if (next() == '\n') failNear("unfinished string", literal_);
        const char byte = take();
        if (byte != '\\') {
            literal_ += byte;
        } else if (!atEnd()) {
            literal_ += scanEscape();
        }
    }
    String* string = L_->universe.intern(std::string_view(literal_).substr(1));
    literal_ += take();
    return {Token::kString, string};
}

char Lexer::scanEscape() {
    if (!isAsciiDigit(next())) {
        constexpr std::string_view kLetters = "abfnrtv";
        constexpr std::string_view kMeanings = "\a\b\f\n\r\t\v";
        const char letter = take();
        const std::size_t known = kLetters.find(letter);
        return known == std::string_view::npos ? letter : kMeanings[known];
    }
    int code = 0;
    for (int digits = 0; digits < kMaxEscapeDigits && isAsciiDigit(next()); ++digits) code = code * 10 + (take() - '0');
    if (code > std::numeric_limits<unsigned char>::max()) failNear("escape sequence too large", literal_);
    return static_cast<char>(code);
}

Lexer::Lexeme Lexer::scanLongString() {
    if (next() == '\n') take();
    const std::string_view text = takeBracketed("unfinished long string");
    literal_ = "[[" + std::string(text) + "]]";
    return {Token::kString, L_->universe.intern(text)};
}

// Starts behind the opening brackets and ends behind the closing ones, which it leaves out.
std::string_view Lexer::takeBracketed(const char* complaint) {
    const std::string_view start = rest_;
    for (std::size_t depth = 1; depth > 0;) {
        if (atEnd()) failNear(complaint, tokenText(Token::kEndOfInput));
        if (skip("[[")) {
            ++depth;
        } else if (skip("]]")) {
            --depth;
        } else {
            take();
        }
    }
    return start.substr(0, start.size() - rest_.size() - 2);
}

}  // namespace kestrel::lua
