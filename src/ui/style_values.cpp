#include "ui/style_values.h"

#include "base/numbers.h"

namespace kestrel::ui {
namespace {

constexpr int kColorComponents = 4;

}  // namespace

int readInt(const Style& style, const char* key, int fallback) {
    return saturate(style.number(key).value_or(fallback));
}

float readFloat(const Style& style, const char* key, float fallback) {
    return static_cast<float>(style.number(key).value_or(fallback));
}

std::optional<float> readOptionalFloat(const Style& style, const char* key) {
    const std::optional<double> value = style.number(key);
    return value ? std::optional(static_cast<float>(*value)) : std::nullopt;
}

gfx::Color toColor(const std::vector<double>& rgba) {
    const auto component = [&](std::size_t index) { return static_cast<float>(rgba.at(index)); };
    return {component(0), component(1), component(2), component(3)};
}

std::optional<gfx::Color> readColor(const Style& style, const char* key, double fill) {
    const auto rgba = style.numbers(key, kColorComponents, fill);
    if (!rgba) return std::nullopt;
    return toColor(*rgba);
}

void forEachListedTable(const Style& style, const char* key, const Style::ChildVisitor& visit) {
    const std::unique_ptr<Style> list = style.child(key);
    const int count = list ? list->size() : 0;
    for (int index = 0; index < count; ++index) {
        if (const std::unique_ptr<Style> table = list->childAt(index + 1)) visit(*table);
    }
}

std::vector<gfx::PointF> readPoints(const Style& list) {
    std::vector<gfx::PointF> points;
    const int count = list.size();
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<Style> point = list.childAt(index + 1);
        if (!point) continue;
        points.push_back(
            {static_cast<float>(point->numberAt(1).value_or(0)), static_cast<float>(point->numberAt(2).value_or(0))});
    }
    return points;
}

std::vector<gfx::PointF> readPoints(const Style& style, const char* key) {
    const std::unique_ptr<Style> list = style.child(key);
    return list ? readPoints(*list) : std::vector<gfx::PointF>();
}

}  // namespace kestrel::ui
