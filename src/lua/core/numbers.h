#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "lua/core/objects.h"

/// Numbers to text and back, the same on every platform and in every locale.
namespace kestrel::lua {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// A number as "%.14g" writes it, with "nan", "inf" and "-inf".
class NumberText {
public:
    explicit NumberText(double number);

    std::string_view view() const { return {digits_.data(), length_}; }

private:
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
