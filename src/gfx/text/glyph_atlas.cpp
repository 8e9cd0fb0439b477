/*
 * Keeps one image for each distinct glyph request and packs the images into pages. A request is
 * looked up by its key, and on a miss it is rasterised and placed on the first page with room;
 * `flush` later sends changed pages to their textures. Clearing drops the lookup table and the
 * page contents together, since the entries point into the pages.
 */
#include "gfx/text/glyph_atlas.h"

#include <bit>

#include "base/numbers.h"
#include "gfx/text/atlas_page.h"
#include "gfx/text/draw_scratch.h"
#include "gfx/text/font.h"

namespace kestrel::gfx::text {
namespace {

constexpr std::size_t kMaxPages = 4;

// Requests that agree to these many steps share an image.
constexpr float kOutlineStepsPerPixel = 16;
constexpr float kAspectSteps = 4096;

}  // namespace

// Multiplying between the fields makes their order count. Equal hashes for different keys cost
// only time, as the map still compares the keys.
std::size_t GlyphAtlas::GlyphKeyHash::operator()(const GlyphKey& key) const noexcept {
    constexpr std::uint64_t kOddMultiplier = 0x9E3779B97F4A7C15;
    std::uint64_t hash = key.fontSerial;
    for (const int field : {key.glyphIndex, key.phase, int{key.italic}, key.outline, key.aspect}) {
        hash = hash * kOddMultiplier + static_cast<std::uint32_t>(field);
    }
    return hash * kOddMultiplier + key.scaleBits;
}

GlyphAtlas::GlyphAtlas(TextureUploader* uploader) : uploader_(uploader), scratch_(std::make_unique<DrawScratch>()) {}

// Defined here because destroying the pages and the scratch needs their complete types, which the
// header only declares.
GlyphAtlas::~GlyphAtlas() = default;

AtlasGlyph GlyphAtlas::getGlyph(const Font& font, int glyphIndex, const RasterParams& params) {
    // The scale must match bit for bit, while outlines are rounded: 1 and 1.01 pixels both give 16
    // and share the image made first.
    const GlyphKey key{font.serial(),
                       glyphIndex,
                       std::bit_cast<std::uint32_t>(params.scale),
                       params.phase,
                       params.italic,
                       saturatingRound(params.outline * kOutlineStepsPerPixel),
                       saturatingRound(params.aspect * kAspectSteps)};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    ++rasterisations_;
    const AtlasGlyph glyph = place(rasterizeGlyph(font, glyphIndex, params));
    // Glyphs without an image are stored too, so they are not rasterised again at each request.
    glyphs_.emplace(key, glyph);
    return glyph;
}

AtlasGlyph GlyphAtlas::place(const GlyphBitmap& bitmap) {
    if (bitmap.empty() || !AtlasPage::fitsEmptyPage(bitmap)) return {};
    for (const auto& page : pages_) {
        if (const auto glyph = page->add(bitmap)) return *glyph;
    }
    // The drawing under way still needs the full pages, so the limit is enforced when the next one begins.
    pages_.push_back(std::make_unique<AtlasPage>(uploader_));
    // `value` cannot fail on a new page, because a bitmap too large for an empty one was turned
    // away above.
    return pages_.back()->add(bitmap).value();
}

void GlyphAtlas::beginFrame() {
    if (pages_.size() > kMaxPages) clear();
}

void GlyphAtlas::flush() {
    for (const auto& page : pages_) {
        const AtlasPage::Upload upload = page->upload();
        if (upload != AtlasPage::Upload::kNone) ++uploads_;
        if (upload == AtlasPage::Upload::kPartial) ++partialUploads_;
    }
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    // Pages up to the limit are kept for reuse. Cutting the count to four also stops `beginFrame`
    // from clearing again at the next drawing.
    if (pages_.size() > kMaxPages) pages_.resize(kMaxPages);
    for (const auto& page : pages_) page->clear();
}

void GlyphAtlas::reuploadAll() {
    for (const auto& page : pages_) page->markForRecreation();
    flush();
}

void GlyphAtlas::setOutputScale(float scale) {
    if (scale == outputScale_) return;
    outputScale_ = scale;
    if (!glyphs_.empty()) clear();
}

}  // namespace kestrel::gfx::text
