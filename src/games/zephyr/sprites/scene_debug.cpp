/*
 * Puts debug text in a black box over the scene: a texture memory report, or the mouse position
 * with the traced sprite's name. debugKey flips bits in debugFlags, and drawDebug reads them and
 * draws nothing while they are all off. The report depends on noteTexture, which VSprite::drawSelf
 * calls for the texture it is about to draw and which fills both frameTextures and everTextures.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "games/zephyr/sprites/scene.h"
#include "gfx/renderer.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "gfx/texture.h"
#include "script/script_context.h"
#include "ui/input_event.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

namespace {

constexpr const char* kDebugFont = "fonts/myriad_pro.mvec";
constexpr float kDebugTextSize = 12;
constexpr int kDebugBoxWidth = 300;
constexpr int kDebugBoxHeight = 400;
constexpr float kDebugPadding = 5;
constexpr std::int64_t kKilo = 1024;
constexpr std::int64_t kBytesPerPixel = 4;

// The first factor is widened, so the whole product is computed in 64 bits and a large size does
// not overflow int. 256 x 128 gives 131072 bytes.
std::int64_t bytesOf(const SpriteScene::TextureSize& size) {
    return std::int64_t{size.width} * size.height * kBytesPerPixel;
}

// Gives the smallest power of two not below the value: 300 gives 512, 256 stays 256, and zero or
// less gives 1. The 64-bit result has room for 2^31, which the largest int values need.
std::int64_t nextPowerOfTwo(int value) {
    std::int64_t power = 1;
    while (power < value) power *= 2;
    return power;
}

}  // namespace

// The unit changes at 1024 and at 1024 * 1024: 1023 gives "1023 bytes", 1536 gives "1.50 kB" and
// 1048576 gives "1.00 MB".
std::string formatBytes(std::int64_t count) {
    char text[64];
    if (count < kKilo) {
        std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(count));
    } else if (count < kKilo * kKilo) {
        std::snprintf(text, sizeof text, "%0.2f kB", static_cast<double>(count) / kKilo);
    } else {
        std::snprintf(text, sizeof text, "%0.2f MB", static_cast<double>(count) / kKilo / kKilo);
    }
    return text;
}

void SpriteScene::noteTexture(const gfx::Texture& texture) {
    const TextureSize size{texture.width, texture.height};
    frameTextures.emplace(&texture, size);
    everTextures.emplace(&texture, size);
}

// Needs ctrl and a one-character key name. The result is false even when a flag was toggled.
bool SpriteScene::debugKey(const ui::KeyPress& key, bool ctrl) {
    if (!ctrl || key.name.size() != 1) return false;
    const char letter = key.name[0];
    if (letter == 't' || letter == 'T') debugFlags ^= kDebugMemory;
    if (letter == 's' || letter == 'S') debugFlags ^= kDebugTrace;
    return false;
}

std::string SpriteScene::memoryReport() {
    std::int64_t current = 0;
    std::map<std::int64_t, int> countBySide;
    for (const auto& [texture, size] : frameTextures) {
        current += bytesOf(size);
        ++countBySide[nextPowerOfTwo(std::max(size.width, 1))];
    }
    std::int64_t ever = 0;
    for (const auto& [texture, size] : everTextures) ever += bytesOf(size);
    peakBytes = std::max(peakBytes, current);

    std::string text = "SystemRam: " + formatBytes(0) + "\nCurrent VRam: " + formatBytes(current) +
                       "\nMax VRam: " + formatBytes(ever) + "\nPeak VRam: " + formatBytes(peakBytes) + "\n";
    for (const auto& [side, count] : countBySide) {
        text += std::to_string(side) + " x " + std::to_string(side) + " : " + std::to_string(count) + "\n";
    }
    return text;
}

std::string SpriteScene::debugText() {
    std::string text;
    if ((debugFlags & kDebugMemory) != 0) text = memoryReport();
    if ((debugFlags & kDebugTrace) == 0) return text;
    // Assigns rather than appends: with both flags on, the trace text replaces the report, whose
    // building has still updated peakBytes.
    text = "x: " + std::to_string(mouseX) + "\ny: " + std::to_string(mouseY) + "\n";
    if (traceSet) text += "\nTraceSprite: " + traceName;
    return text;
}

void SpriteScene::drawDebug(gfx::Renderer& renderer, float originX, float originY) {
    if (debugFlags == 0) return;
    std::string text = debugText();
    gfx::text::FontCache* fonts = context.windows.fonts;
    if (text.empty() || !fonts) return;
    // No markup: a sprite's name must not open a tag.
    std::replace(text.begin(), text.end(), '<', '(');

    gfx::text::TextStyle style;
    style.font = fonts->getFont(kDebugFont);
    style.size = kDebugTextSize;
    style.color = {1, 0, 0, 1};
    style.fontCache = fonts;
    const std::unique_ptr<gfx::text::Layout> layout =
        gfx::text::layoutText(text, style, kDebugBoxWidth, kDebugBoxHeight);
    if (!layout) return;
    const gfx::RectI ink = layout->bounds();
    // The padding counts on both sides: ink of 100 x 50 gives a box of 110 x 60. The box is
    // opaque, so it has to be drawn before the text.
    renderer.fillRect({originX, originY, static_cast<float>(ink.w) + 2 * kDebugPadding,
                       static_cast<float>(ink.h) + 2 * kDebugPadding},
                      {0, 0, 0, 1}, gfx::BlendMode::Opaque);
    gfx::text::drawLayout(*layout, renderer, fonts->atlas(), {originX + kDebugPadding, originY + kDebugPadding}, 1);
}

}  // namespace kestrel::games::zephyr
