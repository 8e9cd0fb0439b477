/*
 * Stands in for a renderer by writing down what it is asked to draw and keeping each texture's
 * pixels in memory. The draw methods drop calls that could show nothing and pass the rest to
 * record, which adds the state in force at that moment: the clip and the texture's path.
 * createTexture, updateTexture and destroyTexture share the map of pixels, keyed by handle. A
 * recorded call can later be replayed on another renderer.
 */
#include "support/gfx/recording_renderer.h"

#include <algorithm>
#include <iterator>

#include "gfx/texture.h"

namespace kestrel::test {

void DrawCall::replay(gfx::Renderer& renderer) const {
    switch (kind) {
        case Kind::kTexture:
            return renderer.drawTexture(texture, source, destination, color, blend, rotation, pivot, flipX, flipY);
        case Kind::kGeometry: return renderer.drawGeometry(texture, vertices, indices, blend);
        case Kind::kFill: return renderer.fillRect(destination, color, blend);
    }
}

// Returns copies in the order of recording, so the result stays valid when more calls are
// recorded.
std::vector<DrawCall> RecordingRenderer::callsOf(DrawCall::Kind kind) const {
    std::vector<DrawCall> found;
    std::ranges::copy_if(calls, std::back_inserter(found), [&](const DrawCall& call) { return call.kind == kind; });
    return found;
}

std::vector<std::string> RecordingRenderer::drawnPaths() const {
    std::vector<std::string> paths;
    for (const DrawCall& call : callsOf(DrawCall::Kind::kTexture)) paths.push_back(call.texturePath);
    return paths;
}

void RecordingRenderer::drawTexture(const gfx::Texture* texture, const gfx::RectF& source,
                                    const gfx::RectF& destination, const gfx::Color& color, gfx::BlendMode blend,
                                    float rotation, gfx::PointF pivot, bool flipX, bool flipY) {
    // The size is read here and the path in record, so the texture must be alive during the call,
    // though not afterwards.
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    record({.kind = DrawCall::Kind::kTexture,
            .texture = texture,
            .source = source,
            .destination = destination,
            .color = color,
            .blend = blend,
            .rotation = rotation,
            .pivot = pivot,
            .flipX = flipX,
            .flipY = flipY});
}

void RecordingRenderer::drawGeometry(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices,
                                     std::span<const int> indices, gfx::BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    // The spans belong to the caller, so their contents are copied into the call.
    record({.kind = DrawCall::Kind::kGeometry,
            .texture = texture,
            .blend = blend,
            .vertices = {vertices.begin(), vertices.end()},
            .indices = {indices.begin(), indices.end()}});
}

void RecordingRenderer::fillRect(const gfx::RectF& rect, const gfx::Color& color, gfx::BlendMode blend) {
    record({.kind = DrawCall::Kind::kFill, .destination = rect, .color = color, .blend = blend});
}

// The last step of all three draw methods. The path is copied now because the texture may be
// destroyed before a test looks at it. A call without a clip was made while none was set.
void RecordingRenderer::record(DrawCall call) {
    if (clips.hidesEverything()) return;
    if (call.texture) call.texturePath = call.texture->path;
    if (clips.top()) call.clip = *clips.top();
    calls.push_back(std::move(call));
}

gfx::TextureHandle RecordingRenderer::createTexture(const void* pixels, int width, int height) {
    // Counted before the failure switch is looked at, so that refused attempts show up too.
    ++creates;
    if (failCreates) return 0;
    gfx::ImageData image{width, height};
    const auto* first = static_cast<const std::uint8_t*>(pixels);
    // Takes the rows as tightly packed, with no pitch, and copies them, so the caller may free its
    // pixels.
    image.pixels.assign(first, first + image.pixelCount() * gfx::kBytesPerPixel);
    const gfx::TextureHandle handle = NullRenderer::createTexture(pixels, width, height);
    textures[handle] = std::move(image);
    return handle;
}

bool RecordingRenderer::updateTexture(gfx::TextureHandle handle, int x, int y, int width, int height,
                                      const void* pixels, int pitch) {
    ++updates;
    const auto found = textures.find(handle);
    if (failUpdates || found == textures.end()) return false;
    gfx::ImageData& image = found->second;
    const gfx::RectI area{x, y, width, height};
    // The intersection equals the area only when the area lies wholly inside. In a texture 8 wide,
    // x = 6 and width 4 leave a width of 2, so the update is refused before a pixel changes.
    if (gfx::intersection(area, {0, 0, image.width, image.height}) != area) return false;
    for (std::ptrdiff_t row = 0; row < height; ++row) {
        // The source advances by pitch, which may be more than a row's bytes, and the target by
        // the texture's own width. In a texture 8 wide, x = 2 and y = 1 start at pixel 10.
        std::copy_n(static_cast<const std::uint8_t*>(pixels) + row * pitch, width * gfx::kBytesPerPixel,
                    image.pixels.begin() + ((y + row) * image.width + x) * gfx::kBytesPerPixel);
    }
    return true;
}

}  // namespace kestrel::test
