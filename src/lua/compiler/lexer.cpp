/*
 * Splits a chunk's source into tokens on demand, with one token of lookahead. rest_ is the part of
 * the source not yet read, and each scanning method takes its text off the front. advance moves to
 * the next token, which comes from ahead_ if peek has already scanned it. Names and strings are
 * interned, while literal_ keeps the text of a number or string for error messages. Line breaks
 * are counted as they are passed, and errors leave through failNear, which does not return.
 */
#include "lua/compiler/lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
// The count is raised before it is checked, so it reaches at most one more than this and line_
// cannot overflow.
constexpr int kMaxLines = std::numeric_limits<int>::max() - 2;
// Eight digits of four bits each fill the 32-bit number in scanHexadecimal.
constexpr int kMaxHexDigits = 8;
constexpr int kMaxEscapeDigits = 3;
/// A whole number of no more digits than this is exact in a double, and needs no conversion from text.
constexpr std::size_t kExactDigits = 15;

constexpr auto kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = isNameCharacter(static_cast<char>(c));
    return table;
}();

/// Where the bytes that a quoted string takes as they are end.
bool endsPlainRun(char c, char quote) {
    return c == quote || c == '\\' || c == '\n';
}

std::uint64_t wholeNumber(std::string_view digits) {
    std::uint64_t number = 0;
    for (const char digit : digits) number = number * 10 + static_cast<std::uint64_t>(digit - '0');
    return number;
}

}  // namespace

Lexer::Lexer(lua_State* L, std::string_view source, String* chunkName) : L_(L), chunkName_(chunkName), rest_(source) {
    // The line break stays in place and is counted by the first scan, so the lines after a # line
    // keep their numbers.
    if (next() == '#') skipLine();
    advance();
}

void Lexer::advance() {
    // Taken before the scan, which moves line_ on. After a peek, line_ is already where the scan
    // of the token ahead ended.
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
    // A number or string is quoted as literal_ has it, and any other token by its fixed text.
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

// The source must not be at its end. Code that shortens rest_ directly has to count line breaks
// itself.
char Lexer::take() {
    const char taken = rest_.front();
    rest_.remove_prefix(1);
    if (taken == '\n') countLine();
    return taken;
}

void Lexer::countLine() {
    checkLimit(++line_, kMaxLines, "lines in a chunk");
}

bool Lexer::skip(std::string_view text) {
    // Nearly every call fails on the first character, which costs less to compare here than in the library.
    if (next() != text.front() || !rest_.starts_with(text)) return false;
    rest_.remove_prefix(text.size());
    return true;
}

// Stops at the line break, which is still to be counted.
void Lexer::skipLine() {
    // Without a further line break, find returns npos, and the smaller value, the size, takes all
    // the rest.
    rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
}

bool Lexer::nextButOneIs(char c) const {
    return rest_.size() > 1 && rest_[1] == c;
}

void Lexer::skipBlanksAndComments() {
    // A comment may be followed by blanks and another comment, so this goes round until neither is
    // left.
    for (;;) {
        std::size_t blanks = 0;
        for (; blanks < rest_.size() && isAsciiSpace(rest_[blanks]); ++blanks) {
            if (rest_[blanks] == '\n') countLine();
        }
        rest_.remove_prefix(blanks);
        if (!rest_.starts_with("--")) return;
        rest_.remove_prefix(2);
        if (skip("[[")) {
            takeBracketed("unfinished long comment");
        } else {
            skipLine();
        }
    }
}

Lexer::Lexeme Lexer::scan() {
    skipBlanksAndComments();
    if (atEnd()) return {};
    const char first = rest_.front();
    if (isNameStart(first)) return scanWord();
    switch (first) {
        case '"':
        case '\'': return scanQuoted();
        case '[':
            if (skip("[[")) return scanLongString();
            break;
        case '0':
            // The prefix has to be tried first, or scanDecimal would take the 0 as a whole number.
            if (skip("0x")) return scanHexadecimal();
            return scanDecimal();
        case '.':
            if (rest_.size() > 1 && isAsciiDigit(rest_[1])) return scanDecimal();
            // The longer token is tried first, since three dots also start with two.
            if (skip("...")) return {Token::kDots, Value()};
            if (skip("..")) return {Token::kConcat, Value()};
            break;
        case '=': return {pair('=', Token::kEqual), Value()};
        case '>': return {pair('=', Token::kGreaterEqual), Value()};
        case '<': return {pair('=', Token::kLessEqual), Value()};
        case '~': return {pair('=', Token::kNotEqual), Value()};
        default:
            if (isAsciiDigit(first)) return scanDecimal();
            break;
    }
    return {scanSymbol(), Value()};
}

Token Lexer::pair(char second, Token both) {
    if (!nextButOneIs(second)) return scanSymbol();
    rest_.remove_prefix(2);
    return both;
}

Token Lexer::scanSymbol() {
    if (isAsciiControl(next())) failNear("invalid control char", format("char(%d)", next()));
    // A token of one character has that character's code as its value. The step through unsigned
    // char keeps bytes above 127 from becoming negative.
    return static_cast<Token>(static_cast<unsigned char>(take()));
}

Lexer::Lexeme Lexer::scanWord() {
    std::size_t length = 1;
    while (length < rest_.size() && kNameCharacters[static_cast<unsigned char>(rest_[length])]) ++length;
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    const Token token = wordToken(word);
    if (token != Token::kName) return {token, Value()};
    // Equal names share one String, so other code can compare them by address.
    return {Token::kName, L_->universe.intern(word)};
}

void Lexer::skipDigits() {
    while (isAsciiDigit(next())) rest_.remove_prefix(1);
}

Lexer::Lexeme Lexer::scanDecimal() {
    const std::string_view start = rest_;
    const auto readSoFar = [&] { return start.substr(0, start.size() - rest_.size()); };
    const bool isWhole = !skip(".");
    skipDigits();
    // In 3..4 the dots could belong to the number or be a concatenation, so this is refused before
    // the first dot is taken as a decimal point.
    if (rest_.starts_with("..")) {
        failNear("ambiguous syntax (decimal point x string concatenation)", std::string(readSoFar()) + "..");
    }
    if (next() == '.' || asciiLower(next()) == 'e') {
        if (next() == '.') rest_.remove_prefix(1);
        skipDigits();
        if (asciiLower(next()) == 'e') {
            rest_.remove_prefix(1);
            if (next() == '+' || next() == '-') rest_.remove_prefix(1);
            skipDigits();
        }
    } else if (isWhole && readSoFar().size() <= kExactDigits) {
        // A short whole number such as 42 is added up digit by digit. One with a point, an
        // exponent or more than 15 digits goes through textToNumber, which also turns down an
        // exponent without digits, as in 3e.
        literal_ = readSoFar();
        return {Token::kNumber, Value::number(static_cast<double>(wholeNumber(literal_)))};
    }
    literal_ = readSoFar();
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
    for (;;) {
        std::size_t plain = 0;
        while (plain < rest_.size() && !endsPlainRun(rest_[plain], quote)) ++plain;
        literal_.append(rest_.substr(0, plain));
        rest_.remove_prefix(plain);
        // Checked before next() is compared, because the plain run may have ended with the source
        // and not at a special character.
        if (atEnd()) failNear("unfinished string", tokenText(Token::kEndOfInput));
        if (next() == quote) break;
        if (next() == '\n') failNear("unfinished string", literal_);
        // Only the backslash is dropped here. If it was the last character, the next round reports
        // the unfinished string.
        rest_.remove_prefix(1);
        if (!atEnd()) literal_ += scanEscape();
    }
    // literal_ begins with the opening quote, which is not part of the value. The closing one is
    // added only after interning.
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
        // Any other letter stands for itself, which covers quotes, the backslash and an escaped
        // line break; take counts the latter.
        return known == std::string_view::npos ? letter : kMeanings[known];
    }
    int code = 0;
    // At most three digits belong to the escape, so \0651 is character 65, an A, followed by the
    // digit 1. Three digits can give up to 999, hence the check against 255.
    for (int digits = 0; digits < kMaxEscapeDigits && isAsciiDigit(next()); ++digits) code = code * 10 + (take() - '0');
    if (code > std::numeric_limits<unsigned char>::max()) failNear("escape sequence too large", literal_);
    return static_cast<char>(code);
}

Lexer::Lexeme Lexer::scanLongString() {
    // A line break right behind the opening brackets is not part of the string, but take still
    // counts it.
    if (next() == '\n') take();
    const std::string_view text = takeBracketed("unfinished long string");
    literal_.assign("[[").append(text).append("]]");
    return {Token::kString, L_->universe.intern(text)};
}

// Starts behind the opening brackets and ends behind the closing ones, which it leaves out.
std::string_view Lexer::takeBracketed(const char* complaint) {
    const std::string_view start = rest_;
    const auto pairAt = [&](std::size_t at, char bracket) {
        return rest_[at] == bracket && at + 1 < rest_.size() && rest_[at + 1] == bracket;
    };
    std::size_t at = 0;
    // Brackets nest, so the text ends only when each inner pair is closed too. Behind the opening
    // brackets, a[[b]]c]] stops with at = 9, and the result is the first 7 characters, a[[b]]c.
    for (std::size_t depth = 1; depth > 0;) {
        if (at == rest_.size()) failNear(complaint, tokenText(Token::kEndOfInput));
        if (pairAt(at, '[')) {
            ++depth;
            at += 2;
        } else if (pairAt(at, ']')) {
            --depth;
            at += 2;
        } else {
            // Nothing is taken off rest_ before the end is found, so line breaks are counted here
            // and not by take.
            if (rest_[at] == '\n') countLine();
            ++at;
        }
    }
    rest_.remove_prefix(at);
    return start.substr(0, at - 2);
}

}  // namespace kestrel::lua
