#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lua/core/objects.h"

/// Numbers to text and back, the same on every platform and in every locale.
namespace kestrel::lua {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// A number as "%.14g" writes it, with "nan", "inf" and "-inf".
class NumberText {
public:
    explicit NumberText(double number) {
        // Counts and indices are most of the numbers that scripts write.
        const auto small = static_cast<std::uint32_t>(number >= 0 && number < kSmallLimit ? number : 0);
        if (Value::number(small).is(Value::number(number))) {
            writeSmall(small);
        } else {
            writeOther(number);
        }
    }

    std::string_view view() const { return {digits_.data(), length_}; }

private:
    static constexpr double kSmallLimit = 100'000'000;

    void writeSmall(std::uint32_t value) {
        length_ = std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr - digits_.data();
    }

    void writeOther(double number);

    std::array<char, 32> digits_;
    std::size_t length_ = 0;
};

/// What ISO C's `strtod` accepts, with nothing but white space around it.
std::optional<double> textToNumber(std::string_view text);

/// A number, or a string that converts.
inline std::optional<double> toNumber(Value value) {
    if (value.isNumber()) return value.asNumber();
    return value.isString() ? textToNumber(value.asString()->view()) : std::nullopt;
}

}  // namespace kestrel::lua
