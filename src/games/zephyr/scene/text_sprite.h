#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "games/zephyr/sprites/sprite.h"
#include "gfx/geometry.h"

namespace kestrel::gfx::text {
class Font;
class FontCache;
struct Layout;
}  // namespace kestrel::gfx::text

namespace kestrel::games::zephyr {

struct StyleChain;

/// A sprite that draws a text in a box, laid out with markup for bold, italic and outline, optionally with a drop
/// shadow. It is drawn at its position in whole pixels, unscaled and unrotated. Takes no mouse events of its own.
///
/// Layouts are made on the first draw or query after a change and kept until the next. Main thread only.
class TextSprite : public VSprite {
public:
    TextSprite(script::ScriptContext& runContext, std::string spriteName);
    ~TextSprite() override;

    const char* className() const override { return "VTextSprite"; }
    void drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState) override;
    bool hitTestSelf(PointI, const SpriteDrawState&, int) override { return false; }
    gfx::RectF localBounds(const SpriteDrawState& ownState) override;

    void loadFromStyle(const StyleChain& chain);
    void setText(std::string newText);
    void setSize(int width, int height);
    void copyFrom(const TextSprite& other);
    /// Pass 0 the text, 1 its shadow.
    const gfx::text::Layout& layout(int pass);
    /// The ink of the text grown by the margins.
    gfx::RectI textBounds();
    /// The text with the markup of `bold`, `italic` and the outline around it.
    std::string outlineMarkup() const;

    std::string text;
    std::shared_ptr<gfx::text::Font> font;
    float size = 10;
    gfx::Color color{1, 1, 1, 1};
    int alignFlags = 5;
    int lineSpacing = 0;
    gfx::text::FontCache* fontCache = nullptr;
    int boxWidth = 10;
    int boxHeight = 10;
    bool bold = false;
    bool italic = false;
    float marginLeft = 0;
    float marginTop = 0;
    float marginH = 0;
    float marginV = 0;
    int outlineSize = 0;
    gfx::Color outlineColor{0, 0, 0, 1};
    bool shadow = false;
    float shadowDx = 0;
    float shadowDy = 0;
    gfx::Color shadowColor{0, 0, 0, 0.5F};

private:
    void dropLayouts();

    std::array<std::unique_ptr<gfx::text::Layout>, 2> layouts_;
};

std::shared_ptr<TextSprite> makeTextSprite(script::ScriptContext& runContext, std::string spriteName);

/// A colour channel as a byte: truncated, within 0..255.
int colorByte(float channel);

/// Over the sprite and its descendants: the fitting lines and all lines of the text sprites that have a text.
std::pair<int, int> countTextLines(VSprite& sprite);

}  // namespace kestrel::games::zephyr
