#pragma once

#include <string>
#include <string_view>

#include "gfx/geometry.h"
#include "gfx/text/glyph_atlas.h"

namespace kestrel::gfx {
class Renderer;
}

namespace kestrel::app {

class FinderMenu;

/// Draws a `FinderMenu` over the whole canvas. It needs no game's files, and leaves a running game's glyphs alone.
class FinderView {
public:
    FinderView(gfx::Renderer& renderer, gfx::TextureUploader& uploader, std::string leaveLabel);

    void draw(const FinderMenu& menu);
    /// For after the renderer has lost its device.
    void reupload() { atlas_.reuploadAll(); }

private:
    struct Pen;

    void drawPlate(const gfx::RectI& rect, bool selected);
    void drawRow(const FinderMenu& menu, int row);
    void write(std::string_view text, const Pen& pen, const gfx::RectI& box);

    gfx::Renderer& renderer_;
    gfx::text::GlyphAtlas atlas_;
    std::string leaveLabel_;
};

}  // namespace kestrel::app
