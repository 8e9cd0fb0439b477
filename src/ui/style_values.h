#pragma once

#include <optional>
#include <vector>

#include "gfx/geometry.h"
#include "ui/style.h"

/// Values that many descriptions hold, read one way everywhere.
namespace kestrel::ui {

/// Truncated toward zero, with saturation.
int readInt(const Style& style, const char* key, int fallback = 0);

float readFloat(const Style& style, const char* key, float fallback = 0);

std::optional<int> readOptionalInt(const Style& style, const char* key);
std::optional<float> readOptionalFloat(const Style& style, const char* key);
float readFloatAt(const Style& list, int index, float fallback = 0);

/// From the four numbers r, g, b, a.
gfx::Color toColor(const std::vector<double>& rgba);

/// The list {r, g, b, a} under `key`; components that it lacks are `fill`.
std::optional<gfx::Color> readColor(const Style& style, const char* key, double fill = 1);
/// The same for a list that is at hand; it also takes numbers that are written as texts.
gfx::Color readColor(const Style& list);

/// Calls `visit` with the list under `key` and each index of its array part, in order. Does nothing without a list.
template <class Visit>
void forEachListed(const Style& style, const char* key, Visit&& visit) {
    const std::unique_ptr<Style> list = style.child(key);
    const int count = list ? list->size() : 0;
    for (int before = 0; before < count; ++before) visit(*list, before + 1);
}
/// The same for just the items that are tables.
void forEachListedTable(const Style& style, const char* key, const Style::ChildVisitor& visit);

/// All items of the list under `key`; one that is no text is empty.
std::vector<std::string> readStrings(const Style& style, const char* key);

/// The points of the list {{x, y}, ...}. Items that are not tables are skipped, and a missing coordinate is 0.
std::vector<gfx::PointF> readPoints(const Style& list);

/// The same for the list under `key`; empty without one.
std::vector<gfx::PointF> readPoints(const Style& style, const char* key);

}  // namespace kestrel::ui
