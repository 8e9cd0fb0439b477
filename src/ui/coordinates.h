#pragma once

/// The encoded positions and sizes of window descriptions.
namespace kestrel::ui {

/// `kCenter + n` lies n from the parent's centre.
inline constexpr int kCenter = 80000;
/// As a position, `kMax - n` lies n before the parent's far edge. As a size, it reaches up to that point.
inline constexpr int kMax = 160000;
/// Positions above this one are encoded.
inline constexpr int kMaxPlainPosition = 40000;
/// Sizes above this one are relative to the parent.
inline constexpr int kMaxPlainSize = 80000;

inline constexpr int kHAlignLeft = 0;
inline constexpr int kHAlignCenter = 1;
inline constexpr int kHAlignRight = 2;
inline constexpr int kVAlignTop = 0;
inline constexpr int kVAlignCenter = 4;
inline constexpr int kVAlignBottom = 8;

/// Truncates toward zero and stops at two thousand million either way. NaN gives 0.
int clampCoordinate(double value);

struct AxisSpan {
    int position = 0;
    int size = 0;

    bool operator==(const AxisSpan&) const = default;
};

/// What a position and a size on one axis are resolved against.
struct AxisRules {
    int parentSize = 0;
    bool hasParent = false;
    bool alignCentre = false;
    bool alignFar = false;
    /// An alignment was given, even if left or top. Only without one do negative positions count from the far edge.
    bool aligned = false;
};

/// Decodes one axis. A negative size hangs before the position, however large it is. A far-edge position with a
/// parent-relative size spans from that position to the size's margin.
AxisSpan resolveAxis(AxisSpan encoded, const AxisRules& rules);

}  // namespace kestrel::ui
