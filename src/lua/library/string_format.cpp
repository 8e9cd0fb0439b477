/*
 * Builds the text of one format call by walking the format from left to right: literal runs are
 * copied, "%%" becomes a percent sign, and other conversions are parsed and applied to the next
 * argument. The formatter holds the unread rest of the format, the growing result and the index of
 * the argument used last, so parsing must take a conversion off the rest before the loop goes on.
 * Finite numbers with flags or a width go to snprintf, while plain integers, plain fixed-point
 * numbers, strings and numbers that are not finite have routes of their own.
 */
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/text.h"
#include "lua/core/numbers.h"
#include "lua/core/text_builder.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

// Counts the percent sign and the letter. The pattern buffer in `render` is one byte larger, for
// the terminator.
constexpr std::size_t kLongestConversion = 20;
constexpr int kMaxFieldDigits = 2;
/// A string of this length is beyond any width, and is taken as it is unless a precision cuts it.
constexpr std::size_t kLongString = 100;
/// Enough for "%99.99f" of the largest number.
constexpr std::size_t kLongestItem = 512;

struct Conversion {
    /// From the percent sign to the letter.
    std::string_view text;
    char letter = '\0';
    bool leftAligned = false;
    /// What the flags put before a number that is not negative: '+', ' ' or nothing.
    char positiveSign = '\0';
    std::size_t width = 0;
    // `npos` means that no precision was given, and as a length for `substr` it keeps the whole
    // text.
    std::size_t precision = std::string_view::npos;
};

// Goes through a signed 64-bit integer because converting a negative double straight to an
// unsigned type is undefined. -1 becomes 4294967295 and 2^32 + 5 becomes 5.
std::uint32_t wrapToUnsigned(double number) {
    if (!std::isfinite(number)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, 0x1p32)));
}

constexpr int kShortPrecision = 9;
constexpr int kShortExponent = 10;

/// "%.Nf" of a finite number below 2^63 with at most 9 decimals, worked out in integers: the value is m times 2^e, so
/// m times 10^N is exact in 128 bits, and the shift by e rounds it to even as the C library does. Null for any other.
char* writeShortFixed(char* out, double value, int precision) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    // The mantissa is read as an integer, so the bias of 1023 grows by the 52 fraction bits: 1.0
    // is 2^52 times 2^-52. Subnormal numbers share the exponent of a biased 1 but lack the hidden
    // bit.
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    // An exponent of at most 10 keeps the integer part below 2^63 and the scaled value below 2^93.
    // Infinity and NaN have the biased exponent 2047, so they leave here too.
    if (precision > kShortPrecision || exponent > kShortExponent) return nullptr;

    std::uint64_t scale = 1;
    for (int digit = 0; digit < precision; ++digit) scale *= 10;
    using Wide = unsigned __int128;
    Wide scaled = Wide{mantissa} * scale;
    if (exponent >= 0) {
        scaled <<= exponent;
    } else if (const int shift = -exponent; shift >= 128) {
        // The scaled mantissa is below 2^83, so such a shift leaves far less than half a unit, and
        // shifting by 128 or more would be undefined.
        scaled = 0;
    } else {
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        scaled >>= shift;
        // A tie goes to the even neighbour: with no decimals 0.5 gives 0, 1.5 gives 2 and 2.5
        // gives 2.
        if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
    }
    // Taken from the sign bit, not by comparing with zero, so that -0.0 keeps its sign.
    if (bits >> 63 != 0) *out++ = '-';
    // The division of 128 bits is a call into the runtime library; most values fit in 64.
    const bool narrow = scaled >> 64 == 0;
    const auto narrowScaled = static_cast<std::uint64_t>(scaled);
    out = std::to_chars(out, out + 20, narrow ? narrowScaled / scale : static_cast<std::uint64_t>(scaled / scale)).ptr;
    if (precision == 0) return out;
    *out++ = '.';
    auto decimals = narrow ? narrowScaled % scale : static_cast<std::uint64_t>(scaled % scale);
    // Filled from the last digit backwards, which keeps leading zeros: 1.05 with two decimals is
    // scaled to 105, and the remainder 5 is written as "05".
    for (int digit = precision; digit-- > 0; decimals /= 10) out[digit] = static_cast<char>('0' + decimals % 10);
    return out + precision;
}

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

std::string_view untilZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

class Formatter {
public:
    explicit Formatter(lua_State* state) : L(state), rest_(stringArgument(L, 1)), out_(L) {}

    void run() {
        while (!rest_.empty()) {
            std::size_t literal = 0;
            while (literal < rest_.size() && rest_[literal] != '%') ++literal;
            if (literal != 0) {
                out_.append(rest_.substr(0, literal));
                rest_.remove_prefix(literal);
            } else if (rest_.starts_with("%%")) {
                out_.append('%');
                rest_.remove_prefix(2);
            } else {
                convert(readConversion(), ++argument_);
            }
        }
        out_.push();
    }

private:
    // Reads as zero past the end, so the parser needs no bounds checks. A format that ends inside
    // a conversion, such as "%5", gets a zero letter and fails in `convert`.
    char at(std::size_t offset) const { return offset < rest_.size() ? rest_[offset] : '\0'; }

    std::size_t readField(std::size_t& offset) const {
        std::size_t value = 0;
        for (int digits = 0; isAsciiDigit(at(offset)); ++digits) {
            // Two digits cap width and precision at 99, which `kLongestItem` counts on.
            if (digits == kMaxFieldDigits) luaL_error(L, "invalid format (width or precision too long)");
            value = value * 10 + (at(offset++) - '0');
        }
        return value;
    }

    Conversion readConversion() {
        if (isAsciiDigit(at(1)) && at(2) == '$') luaL_error(L, "obsolete option (d$) to `format'");
        Conversion conversion;
        std::size_t offset = 1;
        for (; isFlag(at(offset)); ++offset) {
            conversion.leftAligned |= at(offset) == '-';
            // A plus wins over a space in either order, as in C.
            if (at(offset) == '+' || (at(offset) == ' ' && conversion.positiveSign == '\0')) {
                conversion.positiveSign = at(offset);
            }
        }
        conversion.width = readField(offset);
        // A point without digits means a precision of 0, not a missing one.
        if (at(offset) == '.') conversion.precision = readField(++offset);
        if (offset + 1 > kLongestConversion) luaL_error(L, "invalid format (too long)");
        conversion.letter = at(offset);
        conversion.text = rest_.substr(0, offset + 1);
        rest_.remove_prefix(conversion.text.size());
        return conversion;
    }

    void convert(const Conversion& conversion, int argument) {
        switch (conversion.letter) {
            case 'c': return character(conversion, luaL_checkint(L, argument));
            case 'd':
            case 'i': return integer(conversion, luaL_checkint(L, argument));
            case 'o':
            case 'u':
            case 'x':
            // The conversion has no length modifier, so snprintf expects an unsigned int here.
            case 'X': return print(conversion, wrapToUnsigned(luaL_checknumber(L, argument)));
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G': return real(conversion, luaL_checknumber(L, argument));
            case 'q': return quote(stringArgument(L, argument));
            case 's': return string(conversion, stringArgument(L, argument));
            default: luaL_error(L, "invalid option to `format'");
        }
    }

    // The value goes through a variadic call, so `T` must be the type that the letter stands for:
    // int, unsigned int or double.
    template <typename T>
    static std::string_view render(const Conversion& conversion, T value, std::array<char, kLongestItem>& item) {
        std::array<char, kLongestConversion + 1> pattern = {};
        conversion.text.copy(pattern.data(), kLongestConversion);
        const int length = std::snprintf(item.data(), item.size(), pattern.data(), value);
        return {item.data(), static_cast<std::size_t>(std::max(length, 0))};
    }

    template <typename T>
    void print(const Conversion& conversion, T value) {
        std::array<char, kLongestItem> item;
        out_.append(render(conversion, value, item));
    }

    void pad(const Conversion& conversion, std::string_view text) {
        // The width never cuts: "abc" in a width of 5 gets two spaces, in a width of 2 none.
        if (conversion.leftAligned) out_.append(text);
        for (std::size_t filled = text.size(); filled < conversion.width; ++filled) out_.append(' ');
        if (!conversion.leftAligned) out_.append(text);
    }

    // An item ends at its first zero byte, so a zero code keeps only the padding before it.
    void character(const Conversion& conversion, int code) {
        std::array<char, kLongestItem> item;
        // For code 0, "%3c" gives two spaces and "%-3c" gives nothing.
        out_.append(untilZero(render(conversion, code, item)));
    }

    void integer(const Conversion& conversion, int value) {
        // Two characters are just the percent sign and the letter, so there is no flag, width or
        // precision to honour.
        conversion.text.size() == 2 ? out_.append(NumberText(value).view()) : print(conversion, value);
    }

    // C libraries differ in how they spell what is not finite.
    void real(const Conversion& conversion, double value) {
        if (!std::isfinite(value)) return pad(conversion, signedText(conversion, NumberText(value).view()));
        // A point right after the percent sign rules out flags and a width: "%.2f" qualifies,
        // "%8.2f" does not.
        const bool isPlainFixed = conversion.letter == 'f' && conversion.text[1] == '.';
        isPlainFixed ? fixed(value, static_cast<int>(conversion.precision)) : print(conversion, value);
    }

    static std::string signedText(const Conversion& conversion, std::string_view text) {
        const bool takesSign = conversion.positiveSign != '\0' && !text.starts_with('-');
        return takesSign ? conversion.positiveSign + std::string(text) : std::string(text);
    }

    // The same digits as the C library's, several times sooner.
    void fixed(double value, int precision) {
        std::array<char, kLongestItem> item;
        char* end = writeShortFixed(item.begin(), value, precision);
        if (!end) end = std::to_chars(item.begin(), item.end(), value, std::chars_format::fixed, precision).ptr;
        out_.append({item.begin(), end});
    }

    void string(const Conversion& conversion, std::string_view text) {
        // On this route zero bytes inside the text survive; on the other the text ends at the
        // first one.
        if (conversion.precision == std::string_view::npos && text.size() >= kLongString) return out_.append(text);
        pad(conversion, untilZero(text.substr(0, conversion.precision)));
    }

    void quote(std::string_view text) {
        out_.append('"');
        for (const char byte : text) {
            if (byte == '"' || byte == '\\' || byte == '\n') out_.append('\\');
            // Three digits keep a digit that follows from being read as part of the escape.
            byte == '\0' ? out_.append("\\000") : out_.append(byte);
        }
        out_.append('"');
    }

    // Must stay declared before the two members below, which are initialised from it.
    lua_State* L;
    std::string_view rest_;
    TextBuilder out_;
    // The format itself is argument 1, so the first conversion takes argument 2.
    int argument_ = 1;
};

}  // namespace

int formatText(lua_State* L) {
    Formatter(L).run();
    return 1;
}

}  // namespace kestrel::lua
