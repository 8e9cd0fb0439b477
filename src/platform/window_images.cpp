/*
 * Moves pixels between SDL surfaces and `ImageData`, for captures, the cursor and the icon, and
 * applies the colour key. A capture flushes batched drawing, reads the whole output, brings it to
 * RGBA32 and then copies an area or averages it to the canvas size. Images keep their rows tightly
 * packed, while a surface has its own pitch, so surface pixels are addressed through `pixelAt`.
 */
#include <algorithm>
#include <array>

#include "gfx/geometry.h"
#include "gfx/image.h"
#include "platform/sdl_objects.h"
#include "platform/window.h"

namespace kestrel::platform {

extern const std::string_view kIconPng;

namespace {

using gfx::kBytesPerPixel;

/// The surface shows the image's own pixels, so the image must outlive it.
SdlPtr<SDL_Surface> surfaceOver(const gfx::ImageData& image) {
    // SDL asks for a mutable pointer, but the surface serves here only as a source.
    void* pixels = const_cast<std::uint8_t*>(image.pixels.data());
    return SdlPtr<SDL_Surface>(
        SDL_CreateSurfaceFrom(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels, image.width * kBytesPerPixel));
}

/// The letterbox bars can only be read while the logical presentation is off.
SdlPtr<SDL_Surface> readWholeOutput(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_GetRenderLogicalPresentation(renderer, &width, &height, &mode);
    SDL_SetRenderLogicalPresentation(renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
    SdlPtr<SDL_Surface> surface(SDL_RenderReadPixels(renderer, nullptr));
    // Restored even when the read failed; `gameAreaOf` relies on the presentation being on again.
    SDL_SetRenderLogicalPresentation(renderer, width, height, mode);
    return surface;
}

// Finds the canvas within the output: at 1920x1080 it is 1440x1080, starting at x = 240. Rounding
// could carry the box past the edge, so its size is limited to what the surface holds.
gfx::RectI gameAreaOf(SDL_Renderer* renderer, const SDL_Surface& output) {
    SDL_FRect box;
    if (!SDL_GetRenderLogicalPresentationRect(renderer, &box)) return {0, 0, output.w, output.h};
    const int left = std::max(0, saturatingRound(box.x));
    const int top = std::max(0, saturatingRound(box.y));
    return {left, top, std::min(saturatingRound(box.w), output.w - left),
            std::min(saturatingRound(box.h), output.h - top)};
}

const std::uint8_t* pixelAt(const SDL_Surface& surface, int x, int y) {
    // The row offset is widened before the multiplication, so a large surface cannot overflow an
    // int.
    return static_cast<const std::uint8_t*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch + x * kBytesPerPixel;
}

gfx::ImageData blankImage(int width, int height) {
    gfx::ImageData image{width, height};
    image.pixels.resize(image.pixelCount() * kBytesPerPixel);
    return image;
}

gfx::ImageData copyArea(const SDL_Surface& surface, const gfx::RectI& area) {
    gfx::ImageData image = blankImage(area.w, area.h);
    std::uint8_t* out = image.pixels.data();
    for (int y = area.y; y < area.bottom(); ++y) {
        out = std::copy_n(pixelAt(surface, area.x, y), area.w * kBytesPerPixel, out);
    }
    return image;
}

struct Span {
    int begin;
    int end;
};

/// The source pixels, at least one, behind pixel `index` of `count`.
Span sourceSpan(int index, int count, int sourceStart, int sourceCount) {
    // Shrinking 1440 to 800, index 0 covers pixel 0 and index 1 covers pixels 1 and 2, so
    // neighbouring spans leave no gap. When enlarging, both bounds can be equal; the minimum of
    // one pixel then keeps `writeAverage` from dividing by zero.
    const int begin = index * sourceCount / count;
    return {sourceStart + begin, sourceStart + std::max(begin + 1, (index + 1) * sourceCount / count)};
}

std::uint8_t* writeAverage(const SDL_Surface& surface, Span columns, Span rows, std::uint8_t* out) {
    std::array<int, kBytesPerPixel> sums{};
    for (int y = rows.begin; y < rows.end; ++y) {
        const std::uint8_t* in = pixelAt(surface, columns.begin, y);
        for (int x = columns.begin; x < columns.end; ++x) {
            for (int& sum : sums) sum += *in++;
        }
    }
    const int count = (columns.end - columns.begin) * (rows.end - rows.begin);
    // Adding half the count rounds to the nearest value: a sum of 3 over 2 pixels gives 2, not 1.
    for (const int sum : sums) *out++ = static_cast<std::uint8_t>((sum + count / 2) / count);
    return out;
}

gfx::ImageData resampleToCanvas(const SDL_Surface& surface, const gfx::RectI& area) {
    gfx::ImageData image = blankImage(gfx::kCanvasWidth, gfx::kCanvasHeight);
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        const Span rows = sourceSpan(y, image.height, area.y, area.h);
        for (int x = 0; x < image.width; ++x) {
            out = writeAverage(surface, sourceSpan(x, image.width, area.x, area.w), rows, out);
        }
    }
    return image;
}

}  // namespace

// `image` is replaced only on success; a failure leaves it as it was and puts the reason in
// `error_`.
bool Window::capture(gfx::ImageData& image, bool gameAreaOnly) {
    const auto failWith = [this](std::string reason) {
        error_ = std::move(reason);
        return false;
    };
    flush();
    SdlPtr<SDL_Surface> output = readWholeOutput(sdlRenderer());
    if (!output) return failWith(sdlFailure("SDL_RenderReadPixels"));
    // `pixelAt` and the copying below count on this byte order and pixel size.
    if (output->format != SDL_PIXELFORMAT_RGBA32) {
        // The converted surface is made before `reset` frees the one it is read from.
        output.reset(SDL_ConvertSurface(output.get(), SDL_PIXELFORMAT_RGBA32));
        if (!output) return failWith(sdlFailure("SDL_ConvertSurface"));
    }

    const gfx::RectI area = gameAreaOnly ? gameAreaOf(sdlRenderer(), *output) : gfx::RectI{0, 0, output->w, output->h};
    if (area.empty()) return failWith("empty capture area");
    const bool hasCanvasSize = area.w == gfx::kCanvasWidth && area.h == gfx::kCanvasHeight;
    image = gameAreaOnly && !hasCanvasSize ? resampleToCanvas(*output, area) : copyArea(*output, area);
    return true;
}

bool Window::setCursorImage(const gfx::ImageData& image, int hotX, int hotY) {
    // The old cursor goes first, so a failure below does not leave it in use.
    sdl_->cursor.reset();
    if (!image.holdsRgba()) return false;
    if (const auto surface = surfaceOver(image)) sdl_->cursor.reset(SDL_CreateColorCursor(surface.get(), hotX, hotY));
    if (sdl_->cursor) SDL_SetCursor(sdl_->cursor.get());
    return sdl_->cursor != nullptr;
}

void Window::setIcon() {
    gfx::ImageData icon;
    if (!gfx::decodeImage(asBytes(kIconPng), icon)) return;
    if (const auto surface = surfaceOver(icon)) SDL_SetWindowIcon(sdl_->window.get(), surface.get());
}

bool applyColorKey(gfx::ImageData& image) {
    if (!image.holdsRgba()) return false;
    bool keyed = false;
    for (std::size_t i = 0; i < image.pixelCount(); ++i) {
        std::uint8_t* pixel = &image.pixels[i * kBytesPerPixel];
        // Only the exact colour counts: 255, 0, 254 stays as it is. The colour bytes are kept and
        // alpha alone is cleared.
        if (pixel[0] != 255 || pixel[1] != 0 || pixel[2] != 255) continue;
        pixel[3] = 0;
        keyed = true;
    }
    return keyed;
}

}  // namespace kestrel::platform
