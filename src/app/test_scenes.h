#pragma once

#include <memory>
#include <vector>

#include "gfx/geometry.h"
#include "gfx/text/layout.h"

namespace kestrel::gfx {
class Renderer;
struct Texture;
class TextureCache;
}  // namespace kestrel::gfx

/// The fixed pictures that a run without a script host shows. One screenshot of them tells whether drawing,
/// letterboxing and capture work.
namespace kestrel::app {

struct TestSceneTextures {
    std::shared_ptr<gfx::Texture> checker;
    std::shared_ptr<gfx::Texture> quads;
    std::shared_ptr<gfx::Texture> white;

    bool complete() const { return checker && quads && white; }
};

TestSceneTextures loadTestSceneTextures(gfx::TextureCache& cache);

/// Covers the whole canvas with fills, blend modes, geometry and clips, and with the textures when all are there.
void drawTestScene(gfx::Renderer& renderer, const TestSceneTextures& textures = {});

/// A title, a paragraph with markup and an outlined label, to be drawn over `drawTestScene`.
class TextTestScene {
public:
    /// Draws nothing.
    TextTestScene() = default;
    explicit TextTestScene(gfx::text::FontCache& fonts);

    /// Draws with the installed font cache.
    void draw(gfx::Renderer& renderer) const;

private:
    struct Item {
        std::unique_ptr<gfx::text::Layout> layout;
        gfx::PointF position;
    };

    std::vector<Item> items_;
};

}  // namespace kestrel::app
