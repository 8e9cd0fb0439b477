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

std::optional<float> readOptionalFloat(const Style& style, const char* key);

/// From the four numbers r, g, b, a.
gfx::Color toColor(const std::vector<double>& rgba);

/// The list {r, g, b, a} under `key`; components that it lacks are `fill`.
std::optional<gfx::Color> readColor(const Style& style, const char* key, double fill = 1);

/// Visits the tables in the array part of the list under `key`, in order. Does nothing without such a list.
void forEachListedTable(const Style& style, const char* key, const Style::ChildVisitor& visit);

/// The points of the list {{x, y}, ...}. Items that are not tables are skipped, and a missing coordinate is 0.
std::vector<gfx::PointF> readPoints(const Style& list);

/// The same for the list under `key`; empty without one.
std::vector<gfx::PointF> readPoints(const Style& style, const char* key);

}  // namespace kestrel::ui
