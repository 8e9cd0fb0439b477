#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "gfx/clip_stack.h"
#include "gfx/geometry_batch.h"
#include "gfx/renderer.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace kestrel::platform {

class Window;

/// Draws into a window through SDL. Consecutive geometry of one texture and blend mode goes out as one call; whatever
/// else changes SDL's state sends that batch first, so the order of drawing holds. On the software renderer, which
/// copies upright pictures as rectangles whatever way they come, a whole upright picture goes out at once as that
/// copy. Failures are logged, never thrown.
class SdlRenderer final : public gfx::Renderer, public gfx::TextureUploader {
public:
    /// Takes over the flush hook of `window`, which must be ready and outlive the renderer.
    explicit SdlRenderer(Window& window);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void flushBatch();
    /// Makes the renderer's own textures again, after the render device was reset.
    void resetDeviceObjects();

    void pushClip(const gfx::RectI& rect) override;
    void popClip() override;
    void drawTexture(const gfx::Texture* texture, const gfx::RectF& source, const gfx::RectF& destination,
                     const gfx::Color& color, gfx::BlendMode blend, float rotation, gfx::PointF pivot, bool flipX,
                     bool flipY) override;
    void drawGeometry(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices, std::span<const int> indices,
                      gfx::BlendMode blend) override;
    void fillRect(const gfx::RectF& rect, const gfx::Color& color, gfx::BlendMode blend) override;
    float outputScale() const override;
    gfx::PointF presentationOrigin() const override;
    gfx::PointF outputScaleXY() const override;
    gfx::TextureHandle createTarget(int width, int height) override;
    void setTarget(gfx::TextureHandle target) override;

    gfx::TextureHandle createTexture(const void* pixels, int width, int height) override;
    void destroyTexture(gfx::TextureHandle handle) override;
    /// Flushes first when the texture is the pending batch's, so that geometry already drawn keeps the old pixels.
    bool updateTexture(gfx::TextureHandle handle, int x, int y, int width, int height, const void* pixels,
                       int pitch) override;

private:
    /// `SDL_BlendMode`, whose header stays out of this one.
    using SdlBlend = std::uint32_t;

    SdlBlend sdlBlend(gfx::BlendMode blend) const;
    /// Whether blending would give the texture's own pixels, so that they may be copied.
    bool drawsOpaque(gfx::TextureHandle handle, std::span<const gfx::Vertex> vertices, gfx::BlendMode blend);
    bool isOpaqueTexture(gfx::TextureHandle handle);
    void forgetOpacity(gfx::TextureHandle handle);
    void drawTransformedTexture(const gfx::Texture* texture, const gfx::RectF& source, const gfx::RectF& destination,
                                const gfx::Color& color, gfx::BlendMode blend, float rotation, gfx::PointF pivot,
                                bool flipX, bool flipY);
    void addToBatch(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices, std::span<const int> indices,
                    gfx::BlendMode blend);
    /// Draws the triangles straight into the frame where that gives exactly what SDL's software renderer gives, faster.
    /// False, with nothing drawn, where it may not.
    bool drawOwnTriangles(gfx::TextureHandle handle, SdlBlend mode, std::span<const gfx::Vertex> vertices,
                          std::span<const int> indices);
    /// Sends the pending batch first when the next draw cannot join it.
    void prepareBatch(gfx::TextureHandle handle, SdlBlend mode, std::size_t vertexCount);
    void startBatch(gfx::TextureHandle handle, SdlBlend mode);
    void copyWholeTexture(gfx::TextureHandle handle, SdlBlend mode, const gfx::Color& tint, const SDL_FRect& place);
    /// Sets the texture's blend mode, unless it is the one that was set last.
    void applyTextureBlend(gfx::TextureHandle handle, SdlBlend mode);
    void forgetTextureState(gfx::TextureHandle handle);
    void applyDrawBlend(SdlBlend blend);
    void applyClip();
    /// Red, green, blue and alpha bytes into the texture, in the texture's own order. False when SDL refuses.
    /// `opaque`, where given, learns whether every pixel has full alpha; only a whole texture may ask.
    bool writePixels(SDL_Texture* texture, const SDL_Rect* area, const void* pixels, int pitch, int width, int height,
                     bool* opaque) const;
    gfx::RectF letterbox() const;
    /// The part of the canvas that the clip leaves to be drawn into.
    gfx::RectF drawnPart() const;
    /// Sets SDL's draw colour and mode for a fill. Over a frame that holds nothing but the opaque black of its clear,
    /// the software renderer's blend gives the colour times its alpha, which a plain fill writes many times faster.
    void applyFillColor(const gfx::Color& color, gfx::BlendMode blend);

    Window& window_;
    SDL_Renderer* renderer_;
    SdlBlend subtractMode_;
    bool software_;
    /// One white pixel, with which untextured geometry is drawn.
    gfx::TextureHandle whiteTexture_ = 0;
    /// The mode last asked of each texture.
    std::unordered_map<gfx::TextureHandle, SdlBlend> textureBlend_;
    /// The textures made from pixels that all have full alpha and were not changed since.
    std::unordered_set<gfx::TextureHandle> opaqueTextures_;
    /// The answer for the texture asked about last, which is mostly the one asked about next.
    gfx::TextureHandle checkedTexture_ = 0;
    bool checkedOpaque_ = false;
    /// What was last set on a texture, kept to skip SDL's calls while it does not change.
    gfx::TextureHandle blendedTexture_ = 0;
    SdlBlend blendedMode_ = 0;
    gfx::TextureHandle tintedTexture_ = 0;
    gfx::Color tint_;
    gfx::TextureHandle sizedTexture_ = 0;
    float sizedWidth_ = 0;
    float sizedHeight_ = 0;
    std::set<SdlBlend> refusedForTextures_;
    std::set<SdlBlend> refusedForFills_;

    /// 0 while no batch is pending.
    gfx::TextureHandle batchTexture_ = 0;
    SdlBlend batchBlend_ = 0;
    gfx::GeometryBatch batch_;
    gfx::ClipStack clipStack_;
    /// Nothing was drawn, or is waiting in the batch, since the window cleared the frame to opaque black.
    bool frameBlank_ = false;
};

}  // namespace kestrel::platform
