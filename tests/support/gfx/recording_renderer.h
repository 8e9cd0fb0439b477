#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gfx/clip_stack.h"
#include "gfx/image.h"
#include "support/gfx/null_renderer.h"

namespace kestrel::test {

struct DrawCall {
    enum class Kind { kTexture, kGeometry, kFill };

    Kind kind = Kind::kTexture;
    /// Only to compare with: the texture may be gone by now.
    const gfx::Texture* texture = nullptr;
    std::string texturePath;
    gfx::RectF source;
    /// Also the rectangle of a fill.
    gfx::RectF destination;
    gfx::Color color;
    gfx::BlendMode blend = gfx::BlendMode::Normal;
    float rotation = 0;
    gfx::PointF pivot;
    bool flipX = false;
    bool flipY = false;
    std::vector<gfx::Vertex> vertices;
    std::vector<int> indices;
    std::optional<gfx::RectI> clip;

    /// Makes the same call again, but without its clip. Its texture must still exist.
    void replay(gfx::Renderer& renderer) const;
};

/// Keeps the calls that a real renderer would not have dropped, and the pixels of every live texture.
class RecordingRenderer : public NullRenderer {
public:
    std::vector<DrawCall> calls;
    gfx::ClipStack clips;

    std::map<gfx::TextureHandle, gfx::ImageData> textures;
    /// These count the attempts, failed ones included.
    int creates = 0;
    int updates = 0;
    bool failCreates = false;
    bool failUpdates = false;

    std::vector<DrawCall> callsOf(DrawCall::Kind kind) const;
    /// The paths of the textures given to `drawTexture`, in order.
    std::vector<std::string> drawnPaths() const;

    void pushClip(const gfx::RectI& rect) override { clips.push(rect); }
    void popClip() override { clips.pop(); }
    void drawTexture(const gfx::Texture* texture, const gfx::RectF& source, const gfx::RectF& destination,
                     const gfx::Color& color, gfx::BlendMode blend, float rotation, gfx::PointF pivot, bool flipX,
                     bool flipY) override;
    void drawGeometry(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices, std::span<const int> indices,
                      gfx::BlendMode blend) override;
    void fillRect(const gfx::RectF& rect, const gfx::Color& color, gfx::BlendMode blend) override;

    gfx::TextureHandle createTexture(const void* pixels, int width, int height) override;
    void destroyTexture(gfx::TextureHandle handle) override { textures.erase(handle); }
    /// Fails for a handle that is not live and for a rectangle that leaves the texture.
    bool updateTexture(gfx::TextureHandle handle, int x, int y, int width, int height, const void* pixels,
                       int pitch) override;

private:
    void record(DrawCall call);
};

}  // namespace kestrel::test
