#include "platform/sdl_renderer.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/log.h"
#include "gfx/image.h"
#include "gfx/quad.h"
#include "gfx/texture.h"
#include "gfx/triangle_clip.h"
#include "platform/sdl_objects.h"
#include "platform/software_triangles.h"
#include "platform/window.h"

namespace kestrel::platform {
namespace {

constexpr std::size_t kMaxBatchVertices = 16384;

// A batch goes to SDL as it is.
static_assert(sizeof(gfx::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(gfx::Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(gfx::Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord));
static_assert(std::is_same_v<SDL_BlendMode, std::uint32_t>);

SDL_Texture* sdlTexture(gfx::TextureHandle handle) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is the texture's address.
    return reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(handle));
}

SDL_BlendMode composeSubtractMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}

bool isSoftware(SDL_Renderer* renderer) {
    const char* name = SDL_GetRendererName(renderer);
    return name && std::string_view(name) == SDL_SOFTWARE_RENDERER;
}

/// The two triangles of a quad with an empty one between them, so that SDL does not take them for a rectangle.
constexpr int kSeparatedQuadIndices[] = {0, 1, 2, 1, 1, 1, 0, 2, 3};

bool isMirroredQuad(std::span<const gfx::Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || !std::ranges::equal(indices, gfx::kQuadIndices)) return false;
    const gfx::PointF across = vertices[2].position - vertices[0].position;
    const gfx::PointF sampled = vertices[2].texCoord - vertices[0].texCoord;
    return across.x * sampled.x < 0 || across.y * sampled.y < 0;
}

/// Whether all four corners of the rectangle are near the canvas.
bool isRectNearCanvas(const gfx::RectF& rect) {
    return gfx::isNearCanvas({{rect.x, rect.y}}) && gfx::isNearCanvas({{rect.x + rect.w, rect.y + rect.h}});
}

bool hasFullAlpha(const void* pixels, int width, int height) {
    constexpr auto kStride = static_cast<std::size_t>(gfx::kBytesPerPixel);
    // Whole blocks without a branch inside, which the compiler can turn into vector instructions.
    constexpr std::size_t kBlockPixels = 64;
    const std::span bytes(static_cast<const std::uint8_t*>(pixels),
                          static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kStride);
    std::size_t at = kStride - 1;
    for (; at + kBlockPixels * kStride <= bytes.size(); at += kBlockPixels * kStride) {
        std::uint8_t all = std::numeric_limits<std::uint8_t>::max();
        for (std::size_t pixel = 0; pixel < kBlockPixels; ++pixel) all &= bytes[at + pixel * kStride];
        if (all != std::numeric_limits<std::uint8_t>::max()) return false;
    }
    for (; at < bytes.size(); at += kStride) {
        if (bytes[at] != std::numeric_limits<std::uint8_t>::max()) return false;
    }
    return true;
}

/// SDL's software renderer keeps a texture in the window's byte order: blue, green, red, alpha. Handed pixels in any
/// other order, it keeps a second buffer of the texture's size and converts through it.
constexpr SDL_PixelFormat kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

std::uint32_t swapRedAndBlue(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00U) | ((pixel & 0xFFU) << 16) | ((pixel >> 16) & 0xFFU);
}

/// Writes red, green, blue and alpha bytes as blue, green, red and alpha. Returns the alpha bytes and-ed together.
std::uint8_t copySwappingRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) {
    constexpr std::uint32_t kAlpha = 0xFF000000U;
    std::uint32_t alpha = kAlpha;
    std::size_t done = 0;
#ifdef __SSE2__
    // Four pixels at a time: the words turned by half their width give red and blue in each other's places.
    const __m128i redAndBlue = _mm_set1_epi32(0x00FF00FF);
    __m128i alphas = _mm_set1_epi32(static_cast<int>(kAlpha));
    for (; done + 4 <= pixels; done += 4) {
        const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done * gfx::kBytesPerPixel));
        alphas = _mm_and_si128(alphas, pixel);
        const __m128i turned = _mm_or_si128(_mm_slli_epi32(pixel, 16), _mm_srli_epi32(pixel, 16));
        const __m128i swapped = _mm_or_si128(_mm_andnot_si128(redAndBlue, pixel), _mm_and_si128(redAndBlue, turned));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done * gfx::kBytesPerPixel), swapped);
    }
    std::array<std::uint32_t, 4> lanes;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.data()), alphas);
    for (const std::uint32_t lane : lanes) alpha &= lane;
#else
    // Whole blocks, which the compiler can turn into vector instructions.
    constexpr std::size_t kBlockPixels = 16;
    std::array<std::uint32_t, kBlockPixels> block;
    for (; done + kBlockPixels <= pixels; done += kBlockPixels) {
        std::memcpy(block.data(), from + done * gfx::kBytesPerPixel, sizeof block);
        for (std::uint32_t& pixel : block) {
            alpha &= pixel;
            pixel = swapRedAndBlue(pixel);
        }
        std::memcpy(to + done * gfx::kBytesPerPixel, block.data(), sizeof block);
    }
#endif
    for (; done < pixels; ++done) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, from + done * gfx::kBytesPerPixel, sizeof pixel);
        alpha &= pixel;
        pixel = swapRedAndBlue(pixel);
        std::memcpy(to + done * gfx::kBytesPerPixel, &pixel, sizeof pixel);
    }
    return static_cast<std::uint8_t>((alpha & kAlpha) >> 24);
}

/// Whether every pixel that it wrote has full alpha.
bool copySwappingRedAndBlue(const void* from, int fromPitch, void* to, int toPitch, int width, int height) {
    std::uint8_t alpha = std::numeric_limits<std::uint8_t>::max();
    for (int row = 0; row < height; ++row) {
        alpha &= copySwappingRedAndBlue(
            static_cast<const std::uint8_t*>(from) + static_cast<std::ptrdiff_t>(row) * fromPitch,
            static_cast<std::uint8_t*>(to) + static_cast<std::ptrdiff_t>(row) * toPitch,
            static_cast<std::size_t>(width));
    }
    return alpha == std::numeric_limits<std::uint8_t>::max();
}

/// Writes into the software texture's own pixels, which locking gives without a copy.
bool writeSoftwareTexture(SDL_Texture* texture, const SDL_Rect* area, const void* pixels, int pitch, int width,
                          int height, bool* opaque) {
    void* target = nullptr;
    int targetPitch = 0;
    if (!SDL_LockTexture(texture, area, &target, &targetPitch)) return false;
    const bool allOpaque = copySwappingRedAndBlue(pixels, pitch, target, targetPitch, width, height);
    SDL_UnlockTexture(texture);
    if (opaque) *opaque = allOpaque;
    return true;
}

void logFailure(const char* call) {
    app::logError("[gfx] %s\n", sdlFailure(call).c_str());
}

void noteRefusal(SDL_BlendMode blend, std::set<SDL_BlendMode>& refused) {
    if (!refused.insert(blend).second) return;
    app::logError("[gfx] blend mode 0x%x not supported (%s); using Normal\n", blend, SDL_GetError());
}

}  // namespace

SdlRenderer::SdlRenderer(Window& window)
    : window_(window),
      renderer_(window.sdlRenderer()),
      subtractMode_(composeSubtractMode()),
      software_(isSoftware(renderer_)) {
    // What the window does after a flush, present or capture is not known here, so the frame counts as drawn.
    window_.setFlushHook([this] {
        flushBatch();
        frameBlank_ = false;
    });
    window_.setClearHook([this] { frameBlank_ = true; });
    resetDeviceObjects();
}

SdlRenderer::~SdlRenderer() {
    flushBatch();
    window_.setFlushHook({});
    window_.setClearHook({});
    destroyTexture(whiteTexture_);
}

void SdlRenderer::resetDeviceObjects() {
    constexpr std::uint8_t kWhitePixel[gfx::kBytesPerPixel] = {255, 255, 255, 255};
    flushBatch();
    textureBlend_.clear();
    opaqueTextures_.clear();
    checkedTexture_ = 0;
    blendedTexture_ = 0;
    tintedTexture_ = 0;
    sizedTexture_ = 0;
    destroyTexture(whiteTexture_);
    whiteTexture_ = createTexture(kWhitePixel, 1, 1);
}

void SdlRenderer::flushBatch() {
    if (batchTexture_ == 0) return;

    applyTextureBlend(batchTexture_, batchBlend_);
    // The software renderer sets the texture's colour from the vertices of each rectangle that it finds.
    if (batchTexture_ == tintedTexture_) tintedTexture_ = 0;
    const std::span<const gfx::Vertex> vertices = batch_.vertices();
    const std::span<const int> indices = batch_.indices();
    if (!SDL_RenderGeometry(renderer_, sdlTexture(batchTexture_), reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                            static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()))) {
        logFailure("SDL_RenderGeometry");
    }
    batchTexture_ = 0;
    batch_.clear();
}

SdlRenderer::SdlBlend SdlRenderer::sdlBlend(gfx::BlendMode blend) const {
    switch (blend) {
        case gfx::BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case gfx::BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case gfx::BlendMode::Subtract: return subtractMode_;
        case gfx::BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case gfx::BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::drawsOpaque(gfx::TextureHandle handle, std::span<const gfx::Vertex> vertices, gfx::BlendMode blend) {
    return blend == gfx::BlendMode::Normal && isOpaqueTexture(handle) &&
           std::ranges::all_of(vertices, [](const gfx::Vertex& vertex) { return vertex.color.a >= 1; });
}

inline bool SdlRenderer::isOpaqueTexture(gfx::TextureHandle handle) {
    if (handle != checkedTexture_) {
        checkedTexture_ = handle;
        checkedOpaque_ = opaqueTextures_.contains(handle);
    }
    return checkedOpaque_;
}

void SdlRenderer::forgetOpacity(gfx::TextureHandle handle) {
    opaqueTextures_.erase(handle);
    if (handle == checkedTexture_) checkedTexture_ = 0;
}

void SdlRenderer::applyTextureBlend(gfx::TextureHandle handle, SdlBlend mode) {
    if (handle == blendedTexture_ && mode == blendedMode_) return;
    blendedTexture_ = handle;
    blendedMode_ = mode;
    SdlBlend& current = textureBlend_.try_emplace(handle, SDL_BLENDMODE_INVALID).first->second;
    if (current == mode) return;
    current = mode;
    if (SDL_SetTextureBlendMode(sdlTexture(handle), mode)) return;
    noteRefusal(mode, refusedForTextures_);
    SDL_SetTextureBlendMode(sdlTexture(handle), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::forgetTextureState(gfx::TextureHandle handle) {
    textureBlend_.erase(handle);
    forgetOpacity(handle);
    if (handle == blendedTexture_) blendedTexture_ = 0;
    if (handle == tintedTexture_) tintedTexture_ = 0;
    if (handle == sizedTexture_) sizedTexture_ = 0;
}

void SdlRenderer::applyDrawBlend(SdlBlend blend) {
    if (SDL_SetRenderDrawBlendMode(renderer_, blend)) return;
    noteRefusal(blend, refusedForFills_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::pushClip(const gfx::RectI& rect) {
    clipStack_.push(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    clipStack_.pop();
    applyClip();
}

void SdlRenderer::applyClip() {
    flushBatch();
    const gfx::RectI* top = clipStack_.top();
    const SDL_Rect clip = top ? SDL_Rect{top->x, top->y, top->w, top->h} : SDL_Rect{};
    SDL_SetRenderClipRect(renderer_, top ? &clip : nullptr);
}

void SdlRenderer::drawTexture(const gfx::Texture* texture, const gfx::RectF& source, const gfx::RectF& destination,
                              const gfx::Color& color, gfx::BlendMode blend, float rotation, gfx::PointF pivot,
                              bool flipX, bool flipY) {
    // Mirrored pictures may need the software renderer's own indices, which only the general path knows of.
    if (!texture || rotation != 0 || !source.empty() || (software_ && (flipX || flipY))) [[unlikely]] {
        return drawTransformedTexture(texture, source, destination, color, blend, rotation, pivot, flipX, flipY);
    }
    // From here on this is the path of most pictures, sprites and frames, so it is kept short: it gives the vertices
    // of `buildTexturedQuad` for a whole upright texture, straight into the batch.
    if (texture->width <= 0 || texture->height <= 0) return;
    if (software_ && !isRectNearCanvas(destination)) [[unlikely]] {
        return drawTransformedTexture(texture, source, destination, color, blend, rotation, pivot, flipX, flipY);
    }
    const gfx::TextureHandle handle = texture->drawHandle();
    if (clipStack_.hidesEverything() || handle == 0) return;

    const bool opaque = blend == gfx::BlendMode::Normal && color.a >= 1 && isOpaqueTexture(handle);
    const SdlBlend mode = sdlBlend(opaque ? gfx::BlendMode::Opaque : blend);
    const float left = destination.x;
    const float top = destination.y;
    const float right = left + destination.w;
    const float bottom = top + destination.h;
    if (software_ && destination.w > 0 && destination.h > 0) {
        return copyWholeTexture(handle, mode, color, {left, top, right - left, bottom - top});
    }

    prepareBatch(handle, mode, 4);
    gfx::Vertex* corners = batch_.appendQuad();
    const float uLeft = flipX ? 1 : 0;
    const float vTop = flipY ? 1 : 0;
    // A copy, which the stores below cannot change, so it is read once.
    const gfx::Color tint = color;
    corners[0] = {{left, top}, tint, {uLeft, vTop}};
    corners[1] = {{right, top}, tint, {1 - uLeft, vTop}};
    corners[2] = {{right, bottom}, tint, {1 - uLeft, 1 - vTop}};
    corners[3] = {{left, bottom}, tint, {uLeft, 1 - vTop}};
}

// The software renderer takes each upright quad of uniform colour that geometry hands it for a rectangle copy: it
// sets the texture's colour and alpha from the first corner and copies from the source that the corners' texture
// coordinates span to the place that they span. This gives it the same calls straight away, without the geometry's
// scan and with the tint set only when it changes.
void SdlRenderer::copyWholeTexture(gfx::TextureHandle handle, SdlBlend mode, const gfx::Color& tint,
                                   const SDL_FRect& place) {
    flushBatch();
    frameBlank_ = false;
    SDL_Texture* texture = sdlTexture(handle);
    applyTextureBlend(handle, mode);
    if (handle != tintedTexture_ || tint != tint_) {
        SDL_SetTextureAlphaModFloat(texture, tint.a);
        SDL_SetTextureColorModFloat(texture, tint.r, tint.g, tint.b);
        tintedTexture_ = handle;
        tint_ = tint;
    }
    if (handle != sizedTexture_) {
        SDL_GetTextureSize(texture, &sizedWidth_, &sizedHeight_);
        sizedTexture_ = handle;
    }
    const SDL_FRect whole{0, 0, sizedWidth_, sizedHeight_};
    if (!SDL_RenderTexture(renderer_, texture, &whole, &place)) logFailure("SDL_RenderTexture");
}

void SdlRenderer::drawTransformedTexture(const gfx::Texture* texture, const gfx::RectF& source,
                                         const gfx::RectF& destination, const gfx::Color& color, gfx::BlendMode blend,
                                         float rotation, gfx::PointF pivot, bool flipX, bool flipY) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    const gfx::Quad quad = gfx::buildTexturedQuad(source, destination, texture->width, texture->height, color, rotation,
                                                  pivot, flipX, flipY);
    drawGeometry(texture, quad, gfx::kQuadIndices, blend);
}

void SdlRenderer::drawGeometry(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices,
                               std::span<const int> indices, gfx::BlendMode blend) {
    if (!software_ || std::ranges::all_of(vertices, gfx::isNearCanvas))
        return addToBatch(texture, vertices, indices, blend);
    const gfx::Mesh visible = gfx::cutToTarget(
        vertices, indices, texture ? gfx::PointI{texture->width, texture->height} : gfx::PointI{}, drawnPart());
    addToBatch(texture, visible.vertices, visible.indices, blend);
}

gfx::RectF SdlRenderer::drawnPart() const {
    const gfx::RectI* clip = clipStack_.top();
    return gfx::toRectF(clip ? gfx::intersection(*clip, gfx::kCanvasRect) : gfx::kCanvasRect);
}

void SdlRenderer::addToBatch(const gfx::Texture* texture, std::span<const gfx::Vertex> vertices,
                             std::span<const int> indices, gfx::BlendMode blend) {
    const gfx::TextureHandle handle = texture ? texture->drawHandle() : whiteTexture_;
    if (clipStack_.hidesEverything() || vertices.empty() || indices.empty() || handle == 0) return;

    // The software renderer copies an opaque picture several times faster than it blends one.
    const SdlBlend mode = sdlBlend(drawsOpaque(handle, vertices, blend) ? gfx::BlendMode::Opaque : blend);
    if (software_ && texture && drawOwnTriangles(handle, mode, vertices, indices)) return;
    prepareBatch(handle, mode, vertices.size());

    // SDL's software renderer misplaces a mirrored rectangle by scaling the letterbox's offset along with it.
    if (software_ && isMirroredQuad(vertices, indices) && presentationOrigin() != gfx::PointF{}) {
        indices = kSeparatedQuadIndices;
    }

    gfx::Vertex* added = batch_.append(vertices, indices);
    if (texture) return;

    // Any coordinate samples white, but the software renderer draws nothing from a source without an area.
    for (gfx::Vertex& vertex : std::span(added, vertices.size())) {
        vertex.texCoord = {vertex.position.x / gfx::kCanvasWidth, vertex.position.y / gfx::kCanvasHeight};
    }
}

bool SdlRenderer::drawOwnTriangles(gfx::TextureHandle handle, SdlBlend mode, std::span<const gfx::Vertex> vertices,
                                   std::span<const int> indices) {
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
    if (letterbox() != gfx::toRectF(gfx::kCanvasRect)) return false;
    SDL_Texture* texture = sdlTexture(handle);
    if (handle != sizedTexture_) {
        SDL_GetTextureSize(texture, &sizedWidth_, &sizedHeight_);
        sizedTexture_ = handle;
    }
    const auto width = static_cast<int>(sizedWidth_);
    const auto height = static_cast<int>(sizedHeight_);
    if (!drawsAsSoftwareTriangles(vertices, indices, width, height)) return false;

    // What SDL holds back must reach the frame first, so that the order of drawing holds.
    flushBatch();
    if (!SDL_FlushRenderer(renderer_)) return false;
    SDL_Surface* frame = SDL_GetWindowSurface(SDL_GetRenderWindow(renderer_));
    if (!frame || frame->format != SDL_PIXELFORMAT_XRGB8888 || SDL_MUSTLOCK(frame) || frame->w != gfx::kCanvasWidth ||
        frame->h != gfx::kCanvasHeight) {
        return false;
    }
    // A streaming texture of the software renderer locks onto its own pixels, which hold what was written last.
    void* texels = nullptr;
    int pitch = 0;
    if (!SDL_LockTexture(texture, nullptr, &texels, &pitch)) return false;
    const gfx::RectI* clip = clipStack_.top();
    drawSoftwareTriangles({static_cast<std::uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch},
                          clip ? *clip : gfx::kCanvasRect,
                          {static_cast<const std::uint32_t*>(texels), width, height, pitch}, vertices, indices,
                          mode == SDL_BLENDMODE_NONE ? TriangleBlend::kCopy : TriangleBlend::kBlend);
    SDL_UnlockTexture(texture);
    frameBlank_ = false;
    return true;
}

inline void SdlRenderer::prepareBatch(gfx::TextureHandle handle, SdlBlend mode, std::size_t vertexCount) {
    if (handle != batchTexture_ || mode != batchBlend_ || batch_.vertexCount() + vertexCount > kMaxBatchVertices)
        [[unlikely]] {
        startBatch(handle, mode);
    }
}

void SdlRenderer::startBatch(gfx::TextureHandle handle, SdlBlend mode) {
    flushBatch();
    batchTexture_ = handle;
    batchBlend_ = mode;
    frameBlank_ = false;
}

void SdlRenderer::fillRect(const gfx::RectF& rect, const gfx::Color& color, gfx::BlendMode blend) {
    if (clipStack_.hidesEverything()) return;
    flushBatch();
    applyFillColor(color, blend);
    const SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(renderer_, &area);
    frameBlank_ = false;
}

void SdlRenderer::applyFillColor(const gfx::Color& color, gfx::BlendMode blend) {
    const bool finite = std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b);
    if (software_ && frameBlank_ && blend == gfx::BlendMode::Normal && color.a < 1 && color.a >= 0 && finite) {
        // The renderer's own rounding of each channel to a byte, then its blend over black: the colour premultiplied
        // by its alpha, truncated.
        const auto toByte = [](float channel) {
            return static_cast<int>(std::round(std::clamp(channel, 0.0F, 1.0F) * 255));
        };
        const int alpha = toByte(color.a);
        const auto blended = [&](float channel) { return static_cast<std::uint8_t>(toByte(channel) * alpha / 255); };
        applyDrawBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, blended(color.r), blended(color.g), blended(color.b), SDL_ALPHA_OPAQUE);
        return;
    }
    // Blending an opaque colour gives the colour itself, and a plain fill costs the software renderer far less.
    const bool opaque = blend == gfx::BlendMode::Normal && color.a >= 1;
    applyDrawBlend(sdlBlend(opaque ? gfx::BlendMode::Opaque : blend));
    SDL_SetRenderDrawColorFloat(renderer_, color.r, color.g, color.b, color.a);
}

gfx::RectF SdlRenderer::letterbox() const {
    SDL_FRect area{};
    if (!SDL_GetRenderLogicalPresentationRect(renderer_, &area)) return {};
    return {area.x, area.y, area.w, area.h};
}

float SdlRenderer::outputScale() const {
    const float width = letterbox().w;
    return width > 0 ? width / gfx::kCanvasWidth : 1;
}

gfx::PointF SdlRenderer::presentationOrigin() const {
    const gfx::RectF area = letterbox();
    return {area.x, area.y};
}

gfx::PointF SdlRenderer::outputScaleXY() const {
    const gfx::RectF area = letterbox();
    if (area.empty()) return {1, 1};
    return {area.w / gfx::kCanvasWidth, area.h / gfx::kCanvasHeight};
}

gfx::TextureHandle SdlRenderer::createTarget(int /*width*/, int /*height*/) {
    app::logError("[gfx] createTarget: not implemented\n");
    return 0;
}

void SdlRenderer::setTarget(gfx::TextureHandle /*target*/) {
    app::logError("[gfx] setTarget: not implemented\n");
}

gfx::TextureHandle SdlRenderer::createTexture(const void* pixels, int width, int height) {
    const SDL_TextureAccess access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, software_ ? kSoftwareFormat : SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (!texture) {
        logFailure("SDL_CreateTexture");
        return 0;
    }
    bool opaque = false;
    if (!writePixels(texture, nullptr, pixels, width * gfx::kBytesPerPixel, width, height, &opaque)) {
        logFailure("SDL_UpdateTexture");
        SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_LINEAR);

    // A new texture may take the address of one that was destroyed.
    const gfx::TextureHandle handle = reinterpret_cast<std::uintptr_t>(texture);
    forgetTextureState(handle);
    textureBlend_[handle] = SDL_BLENDMODE_BLEND;
    if (opaque) opaqueTextures_.insert(handle);
    return handle;
}

void SdlRenderer::destroyTexture(gfx::TextureHandle handle) {
    if (handle == 0) return;
    if (handle == batchTexture_) flushBatch();
    forgetTextureState(handle);
    SDL_DestroyTexture(sdlTexture(handle));
}

bool SdlRenderer::updateTexture(gfx::TextureHandle handle, int x, int y, int width, int height, const void* pixels,
                                int pitch) {
    if (handle == 0) return false;
    if (handle == batchTexture_) flushBatch();
    forgetOpacity(handle);
    const SDL_Rect area{x, y, width, height};
    if (writePixels(sdlTexture(handle), &area, pixels, pitch, width, height, nullptr)) return true;
    logFailure("SDL_UpdateTexture (rect)");
    return false;
}

bool SdlRenderer::writePixels(SDL_Texture* texture, const SDL_Rect* area, const void* pixels, int pitch, int width,
                              int height, bool* opaque) const {
    if (software_) return writeSoftwareTexture(texture, area, pixels, pitch, width, height, opaque);
    if (!SDL_UpdateTexture(texture, area, pixels, pitch)) return false;
    // Only a whole texture is asked about, whose rows follow each other.
    if (opaque) *opaque = hasFullAlpha(pixels, width, height);
    return true;
}

}  // namespace kestrel::platform
