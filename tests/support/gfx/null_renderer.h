/*
 * Stands in for both the renderer and the texture uploader, so code that draws can run without a
 * window or a graphics device. Drawing calls are dropped, while queries answer from two public
 * fields that a test may change at any time.
 */
#pragma once

#include "gfx/renderer.h"

namespace kestrel::test {

/// Accepts everything, draws nothing and allocates nothing.
class NullRenderer : public gfx::Renderer, public gfx::TextureUploader {
public:
    /// The window that it pretends to fill.
    gfx::PointF scale{1, 1};
    gfx::PointF origin;

    void pushClip(const gfx::RectI&) override {}
    void popClip() override {}
    void drawTexture(const gfx::Texture*, const gfx::RectF&, const gfx::RectF&, const gfx::Color&, gfx::BlendMode,
                     float, gfx::PointF, bool, bool) override {}
    void drawGeometry(const gfx::Texture*, std::span<const gfx::Vertex>, std::span<const int>,
                      gfx::BlendMode) override {}
    void fillRect(const gfx::RectF&, const gfx::Color&, gfx::BlendMode) override {}
    // Gives the horizontal scale only; with unequal scales, the full pair comes from
    // `outputScaleXY`.
    float outputScale() const override { return scale.x; }
    gfx::PointF presentationOrigin() const override { return origin; }
    gfx::PointF outputScaleXY() const override { return scale; }
    gfx::TextureHandle createTarget(int, int) override { return 0; }
    void setTarget(gfx::TextureHandle) override {}

    // Handles count up from 1 and are not reused after `destroyTexture`, so textures stay
    // distinct, and differ from the 0 that `createTarget` gives.
    gfx::TextureHandle createTexture(const void*, int, int) override { return ++lastHandle_; }
    void destroyTexture(gfx::TextureHandle) override {}
    bool updateTexture(gfx::TextureHandle, int, int, int, int, const void*, int) override { return true; }

private:
    gfx::TextureHandle lastHandle_ = 0;
};

}  // namespace kestrel::test
