/*
 * Makes, compares and encodes small images for tests. Everything painted goes through
 * `paintImage`, which stores four bytes a pixel, row by row from the top, and `pixelAt` reads that
 * same layout back.
 */
#include "support/gfx/images.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/byte_writer.h"

namespace kestrel::test {

gfx::ImageData paintImage(int width, int height, const std::function<Rgba(int x, int y)>& colorAt) {
    gfx::ImageData image{width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cast keeps only the low eight bits, so a channel must lie from 0 to 255: 256
            // would become 0.
            for (const int channel : colorAt(x, y)) image.pixels.push_back(static_cast<std::uint8_t>(channel));
        }
    }
    return image;
}

gfx::ImageData solidImage(int width, int height, Rgba color) {
    return paintImage(width, height, [&](int, int) { return color; });
}

Rgba pixelAt(const gfx::ImageData& image, int x, int y) {
    if (!image.holdsRgba() || !gfx::RectI{0, 0, image.width, image.height}.contains(x, y)) {
        throw std::out_of_range("the image has no pixel " + std::to_string(x) + "," + std::to_string(y));
    }
    // The row is widened before the multiplication, so large images do not overflow an int. In a
    // width of 10, the pixel (3, 2) is number 23.
    const std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * gfx::kBytesPerPixel];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

int colorDistance(Rgba a, Rgba b) {
    int largest = 0;
    // Alpha counts like the other channels. {255, 0, 0, 255} and {250, 3, 0, 255} are 5 apart.
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

double contrastRatio(Rgba a, Rgba b) {
    const auto luminance = [](Rgba color) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            // Undoes the sRGB curve, since luminance is a weighted sum of linear light. Alpha
            // plays no part.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color[0]) + 0.7152 * linear(color[1]) + 0.0722 * linear(color[2]);
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Bytes solidPng(int width, int height, Rgba color) {
    return gfx::encodePng(solidImage(width, height, color));
}

Bytes encodeJpeg(const gfx::ImageData& image) {
    constexpr int kBestQuality = 100;
    ByteWriter file;
    // The library takes a plain function pointer, so the lambda may capture nothing and gets the
    // writer through the `void*`. It is called with one piece of the file after another.
    const auto append = [](void* writer, void* data, int size) {
        static_cast<ByteWriter*>(writer)->bytes({static_cast<std::uint8_t*>(data), static_cast<std::size_t>(size)});
    };
    stbi_write_jpg_to_func(append, &file, image.width, image.height, gfx::kBytesPerPixel, image.pixels.data(),
                           kBestQuality);
    return file.data;
}

std::shared_ptr<gfx::Texture> fakeTexture(int width, int height, std::string path) {
    auto texture = std::make_shared<gfx::Texture>();
    texture->width = width;
    texture->height = height;
    texture->path = std::move(path);
    return texture;
}

}  // namespace kestrel::test
