/*
 * Writes a double as text and reads one back. Reading splits off white space and a sign, parses
 * the magnitude and then applies the sign; writing sends whole numbers below the limit through an
 * integer and the rest through 14 significant digits.
 */
#include "lua/core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"

namespace kestrel::lua {
namespace {

constexpr int kSignificantDigits = 14;
/// Whole numbers below this are written without an exponent.
constexpr double kPlainLimit = 1e14;

std::optional<double> parseMagnitude(std::string_view text) {
    const bool isHex = text.size() > 2 && text[0] == '0' && asciiLower(text[1]) == 'x';
    const std::string_view digits = isHex ? text.substr(2) : text;
    // The caller has taken off a sign, so another one, as in "--1", is refused here; `from_chars`
    // would accept it.
    if (digits.empty() || digits[0] == '-') return std::nullopt;
    // Keeps out "0xinf" and "0xnan", which `from_chars` would read.
    if (isHex && digits[0] != '.' && hexDigitValue(digits[0]) < 0) return std::nullopt;

    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] =
        std::from_chars(digits.data(), end, value, isHex ? std::chars_format::hex : std::chars_format::general);
    if (stop != end) return std::nullopt;
    // `from_chars` does not say at which end of the range it fell off.
    if (error == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
    return Value::foreignNumber(value).asNumber();
}

}  // namespace

void NumberText::writeOther(double number) {
    char* const first = digits_.data();
    char* const last = first + digits_.size();
    // NaN, infinities and large numbers become 0, as casting them could overflow. 2.5 becomes 2,
    // which differs from the number, so it goes to the other branch.
    const auto whole = std::abs(number) < kPlainLimit ? static_cast<std::int64_t>(number) : 0;
    if (Value::number(static_cast<double>(whole)).is(Value::number(number))) {
        length_ = std::to_chars(first, last, whole).ptr - first;
    } else {
        if (std::isnan(number)) number = std::abs(number);
        length_ = std::to_chars(first, last, number, std::chars_format::general, kSignificantDigits).ptr - first;
    }
}

std::optional<double> textToNumber(std::string_view text) {
    text = trim(text, kWhiteSpace);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const std::optional<double> magnitude = parseMagnitude(text);
    return magnitude && negative ? -*magnitude : magnitude;
}

}  // namespace kestrel::lua
