#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::games::zephyr {

/// A gauge: a needle image turned about a pivot between two angles, with an optional overlay on top. Drawn after
/// the window's children.
class KDial : public ui::Window {
public:
    static constexpr int kUnset = -1337;

    using ui::Window::Window;

    std::string_view typeName() const override { return "KDial"; }
    void init(const ui::Style& style) override;
    void drawOverlay(ui::DrawContext& context) override;
    std::string describe() const override;

    /// A fraction from 0 to 1 of the way from `minrot` to `maxrot`; NaN is 1.
    virtual void setValue(float value);
    /// Where the needle stands within its range; 0 for an empty range.
    float gauge() const;

    float angle = 0;
    int centerX = kUnset;
    int centerY = kUnset;
    int needleRegX = kUnset;
    int needleRegY = kUnset;
    float minRot = 0;
    float maxRot = 6.2831854820251465F;
    std::shared_ptr<gfx::Texture> needle;
    std::shared_ptr<gfx::Texture> overlay;

protected:
    void drawNeedleAndOverlay(const ui::DrawContext& context) const;
    std::shared_ptr<gfx::Texture> loadImage(const std::string& image) const;
};

/// A dial whose sweep image shows inside a wedge from the starting angle to the needle, cut to the window.
class KSweepDial : public KDial {
public:
    /// The wedge has one point per segment; more than one a degree adds nothing that shows.
    static constexpr int kMaxSegments = 360;

    using KDial::KDial;

    std::string_view typeName() const override { return "KSweepDial"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void drawOverlay(ui::DrawContext& context) override;
    std::string describe() const override;
    void setValue(float value) override;

    /// Where a ray from the pivot leaves the window; 0 points up, angles grow clockwise.
    gfx::PointF edgePoint(float theta) const;

    std::shared_ptr<gfx::Texture> sweep;
    int segments = 32;
    float sweepStart = 0;
    float sweepEnd = 0;
    float width = 0;
    float height = 0;
    float aspect = 0;
    int pointCount = 0;
    bool ready = false;
    std::vector<gfx::PointF> points;
};

}  // namespace kestrel::games::zephyr
