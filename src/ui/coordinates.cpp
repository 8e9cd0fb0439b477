#include "ui/coordinates.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/numbers.h"

namespace kestrel::ui {
namespace {

constexpr double kCoordinateLimit = 2e9;
/// Positions above this one count from the far edge.
constexpr int kMaxCentredPosition = 106666;

/// Wide enough for every sum of a few ints.
using Wide = std::int64_t;

AxisSpan narrow(Wide position, Wide size) {
    return {clampToInt(position), clampToInt(size)};
}

bool isCentred(Wide position) {
    return position > kMaxPlainPosition && position <= kMaxCentredPosition;
}

Wide alignedPosition(AxisSpan span, const AxisRules& rules) {
    const Wide position = span.position;
    // The centre band places a window by itself. The last plain position is not aligned either.
    if (position == kMaxPlainPosition || isCentred(position)) return position;
    if (rules.alignCentre) return position - span.size / 2;
    return rules.alignFar ? position - span.size : position;
}

/// Where a span of `length` starts in the parent.
Wide decodePosition(Wide position, Wide length, const AxisRules& rules) {
    const Wide parentSize = rules.parentSize;
    if (position > kMaxCentredPosition) return parentSize - (kMax - position);
    if (isCentred(position)) return parentSize / 2 - length / 2 + (position - kCenter);
    return position < 0 && !rules.aligned ? parentSize + position : position;
}

/// A span that may reach from the parent's near edge up to `limit`.
AxisSpan stretch(Wide position, Wide limit, const AxisRules& rules) {
    if (isCentred(position)) {
        const Wide offset = position - kCenter;
        return narrow(std::max<Wide>(2 * offset, 0), limit - 2 * std::abs(offset));
    }
    const Wide start = decodePosition(position, 0, rules);
    return narrow(start, limit - start);
}

}  // namespace

int clampCoordinate(double value) {
    return saturate(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

AxisSpan resolveAxis(AxisSpan encoded, const AxisRules& rules) {
    const Wide position = alignedPosition(encoded, rules);
    const Wide size = encoded.size;
    if (!rules.hasParent) return narrow(position, size);
    if (size > kMaxPlainSize) return stretch(position, rules.parentSize - (kMax - size), rules);
    if (size < 0) return narrow(decodePosition(position, -size, rules) + size, -size);
    return narrow(decodePosition(position, size, rules), size);
}

}  // namespace kestrel::ui
