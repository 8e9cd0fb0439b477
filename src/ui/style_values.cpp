/*
 * Turns the optional, untyped values of a Style into ints, floats, colours, texts and points, with
 * a fallback or an empty result where a value is missing. The list readers pass the one-based
 * indices that Style expects.
 */
#include "ui/style_values.h"

#include "base/numbers.h"

namespace kestrel::ui {
namespace {

constexpr int kColorComponents = 4;

}  // namespace

int readInt(const Style& style, const char* key, int fallback) {
    // The fallback passes through double unchanged, while 2.9 becomes 2 and -2.9 becomes -2.
    return saturate(style.number(key).value_or(fallback));
}

float readFloat(const Style& style, const char* key, float fallback) {
    return static_cast<float>(style.number(key).value_or(fallback));
}

std::optional<int> readOptionalInt(const Style& style, const char* key) {
    const std::optional<double> value = style.number(key);
    return value ? std::optional(saturate(*value)) : std::nullopt;
}

std::optional<float> readOptionalFloat(const Style& style, const char* key) {
    const std::optional<double> value = style.number(key);
    return value ? std::optional(static_cast<float>(*value)) : std::nullopt;
}

float readFloatAt(const Style& list, int index, float fallback) {
    return static_cast<float>(list.numberAt(index).value_or(fallback));
}

gfx::Color toColor(const std::vector<double>& rgba) {
    // A vector with fewer than four numbers makes at() throw; further ones are ignored.
    const auto component = [&](std::size_t index) { return static_cast<float>(rgba.at(index)); };
    return {component(0), component(1), component(2), component(3)};
}

std::optional<gfx::Color> readColor(const Style& style, const char* key, double fill) {
    // Asking for exactly four values meets the need of toColor. With a fill of 1, {1, 0, 0}
    // becomes opaque red; with 0 it would be fully transparent.
    const auto rgba = style.numbers(key, kColorComponents, fill);
    if (!rgba) return std::nullopt;
    return toColor(*rgba);
}

gfx::Color readColor(const Style& list) {
    return {readFloatAt(list, 1, 1), readFloatAt(list, 2, 1), readFloatAt(list, 3, 1), readFloatAt(list, 4, 1)};
}

void forEachListedTable(const Style& style, const char* key, const Style::ChildVisitor& visit) {
    forEachListed(style, key, [&](const Style& list, int index) {
        // Each table is destroyed before the next is fetched, which keeps to the reverse order
        // that child styles require.
        if (const std::unique_ptr<Style> table = list.childAt(index)) visit(*table);
    });
}

std::vector<std::string> readStrings(const Style& style, const char* key) {
    std::vector<std::string> texts;
    forEachListed(style, key,
                  [&](const Style& list, int index) { texts.push_back(list.stringAt(index).value_or("")); });
    return texts;
}

std::vector<gfx::PointF> readPoints(const Style& list) {
    std::vector<gfx::PointF> points;
    const int count = list.size();
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<Style> point = list.childAt(index + 1);
        // Skipped items leave no gap, so positions may shift: {{1, 2}, 5, {3}} gives (1, 2) and
        // (3, 0).
        if (point) points.push_back({readFloatAt(*point, 1), readFloatAt(*point, 2)});
    }
    return points;
}

std::vector<gfx::PointF> readPoints(const Style& style, const char* key) {
    const std::unique_ptr<Style> list = style.child(key);
    return list ? readPoints(*list) : std::vector<gfx::PointF>();
}

}  // namespace kestrel::ui
