#pragma once

#include <cstdint>
#include <span>

#include "gfx/geometry.h"

namespace kestrel::gfx {

struct Texture;

/// A texture of the render device; 0 is none.
using TextureHandle = std::uint64_t;

/// The source rectangle that stands for all of a texture.
inline constexpr RectF kWholeTexture{};

/// Draws on the canvas, in the order of the calls and inside the current clip. Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Narrows the clip to its intersection with `rect`.
    virtual void pushClip(const RectI& rect) = 0;
    /// Does nothing when no clip was pushed.
    virtual void popClip() = 0;

    /// `source` is in texture pixels. `rotation` is in degrees, clockwise about `pivot`, which is relative to the
    /// destination's top-left corner. A null texture, or one without a size, draws nothing.
    virtual void drawTexture(const Texture* texture, const RectF& source, const RectF& destination,
                             const Color& color = kWhite, BlendMode blend = BlendMode::Normal, float rotation = 0,
                             PointF pivot = {}, bool flipX = false, bool flipY = false) = 0;

    /// Three indices make a triangle. Without a texture the triangles have their vertices' colours.
    virtual void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                              BlendMode blend = BlendMode::Normal) = 0;

    virtual void fillRect(const RectF& rect, const Color& color, BlendMode blend = BlendMode::Normal) = 0;

    /// Window pixels per canvas pixel, horizontally.
    virtual float outputScale() const = 0;
    /// The top-left corner of the letterboxed canvas, in window pixels.
    virtual PointF presentationOrigin() const = 0;
    virtual PointF outputScaleXY() const = 0;

    /// Reserved for drawing into a texture. A renderer that cannot do so returns 0.
    virtual TextureHandle createTarget(int width, int height) = 0;
    virtual void setTarget(TextureHandle target) = 0;
};

/// Makes the render device's textures from pixels of four bytes: red, green, blue, alpha.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;

    /// The rows of `pixels` have no padding. Returns 0 on failure.
    virtual TextureHandle createTexture(const void* pixels, int width, int height) = 0;
    /// Ignores 0.
    virtual void destroyTexture(TextureHandle handle) = 0;
    /// Replaces a rectangle of the texture with rows that are `pitch` bytes apart.
    virtual bool updateTexture(TextureHandle handle, int x, int y, int width, int height, const void* pixels,
                               int pitch) = 0;
};

/// Keeps a clip pushed for as long as it lives.
class ScopedClip {
public:
    ScopedClip(Renderer& renderer, const RectI& rect) : renderer_(renderer) { renderer_.pushClip(rect); }
    ~ScopedClip() { renderer_.popClip(); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    Renderer& renderer_;
};

}  // namespace kestrel::gfx
