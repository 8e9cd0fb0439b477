#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace kestrel {

/// The whole text as a finite decimal number that fits `T`, whatever the locale: no blanks and no plus sign.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(static_cast<double>(value))) return std::nullopt;
    return value;
}

}  // namespace kestrel
