/*
 * Writes a money amount as text with digit groups, through templates that the string table can
 * replace. `moneyText` makes the amount whole, splits its magnitude into groups of three digits
 * and picks the template by the highest group that is not zero. `fill` puts the groups in and
 * reports where a minus belongs, so the templates need no sign of their own.
 */
#include "games/orv1/text/money_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/numbers.h"
#include "base/text.h"
#include "games/orv1/text/game_text.h"

namespace kestrel::game::orv1 {
namespace {

// `builtIn` is used when the string table has no usable text for `key`.
struct MoneyTemplate {
    std::string_view key;
    std::string_view builtIn;
};

constexpr MoneyTemplate kBillions{"formatBillions", "$%d,%03d,%03d,%03d"};
constexpr MoneyTemplate kMillions{"formatMillions", "$%d,%03d,%03d"};
constexpr MoneyTemplate kThousands{"formatThousands", "$%d,%03d"};
constexpr MoneyTemplate kOnes{"formatOnes", "$%d"};

/// No amount has more digits than this; a wider zero fill from the string table is held to it.
constexpr std::size_t kMaxFillWidth = 20;

std::string templateText(const assets::StringTable& strings, const MoneyTemplate& entry) {
    return gameText(strings, entry.key, entry.builtIn);
}

/// A filled template, and where a minus belongs in it: before the "$" that leads the amount, else before the amount.
struct FilledTemplate {
    std::string text;
    std::size_t signAt = 0;
};

/// Only "%d", with an optional zero-filled width, and "%%" are understood; anything else after a "%" ends the text.
FilledTemplate fill(std::string_view pattern, std::span<const std::uint64_t> values) {
    std::string out;
    std::optional<std::size_t> dollarAt;
    std::optional<std::size_t> amountAt;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            // Only a "$" before the first number takes the minus; in a pattern such as "%d$" it
            // goes before the digits.
            if (pattern[i] == '$' && !dollarAt && !amountAt) dollarAt = out.size();
            out += pattern[i];
            continue;
        }
        if (++i >= pattern.size()) break;
        if (pattern[i] == '%') {
            out += '%';
            continue;
        }
        // A leading 0 asks for zero fill and then counts as a width digit without effect: "%03d"
        // gives width 3, so 7 becomes "007". A width without the 0 is read but pads nothing.
        const bool zeroFill = pattern[i] == '0';
        std::size_t width = 0;
        while (i < pattern.size() && isAsciiDigit(pattern[i])) {
            // Held to the limit at each digit, so a long run of digits cannot overflow.
            width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(pattern[i] - '0'), kMaxFillWidth);
            ++i;
        }
        if (i >= pattern.size() || pattern[i] != 'd') break;
        // A pattern with more "%d" than values gets 0 for the surplus.
        const std::string digits = std::to_string(next < values.size() ? values[next] : 0);
        ++next;
        // Noted before the fill, so that the minus comes before the zeros.
        if (!amountAt) amountAt = out.size();
        if (zeroFill && digits.size() < width) out.append(width - digits.size(), '0');
        out += digits;
    }
    return {std::move(out), dollarAt.value_or(amountAt.value_or(0))};
}

// Infinity shows as 0; saturating it would show the largest integer instead.
std::int64_t wholeUnits(double amount) {
    return std::isinf(amount) ? 0 : saturate<std::int64_t>(amount);
}

}  // namespace

std::string moneyText(const assets::StringTable& strings, double amount) {
    const std::int64_t units = wholeUnits(amount);
    // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart in the
    // signed type.
    const std::uint64_t a = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    // 1234567 splits into 0 billions, 1 million, 234 thousands and 567 ones, which the built-in
    // template writes as "$1,234,567".
    const std::uint64_t billions = a / 1000000000;
    const std::uint64_t millions = a % 1000000000 / 1000000;
    const std::uint64_t thousands = a % 1000000 / 1000;
    const std::uint64_t ones = a % 1000;
    FilledTemplate text;
    if (billions > 0) {
        text = fill(templateText(strings, kBillions), std::array{billions, millions, thousands, ones});
    } else if (millions > 0) {
        text = fill(templateText(strings, kMillions), std::array{millions, thousands, ones});
    } else if (thousands > 0) {
        text = fill(templateText(strings, kThousands), std::array{thousands, ones});
    } else {
        text = fill(templateText(strings, kOnes), std::array{a});
    }
    // For -1500 the filled text is "$1,500" with `signAt` 0, which gives "-$1,500".
    if (units < 0) text.text.insert(text.signAt, 1, '-');
    return std::move(text.text);
}

}  // namespace kestrel::game::orv1
