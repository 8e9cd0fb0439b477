/*
 * Encodes the picture in memory first, so a wrong pixel count or a failed encoding leaves the disk
 * untouched.
 */
#include "app/save_png.h"

#include "base/files.h"
#include "base/paths.h"

namespace kestrel::app {

bool savePng(const gfx::ImageData& image, const std::string& path) {
    if (image.pixels.size() != image.pixelCount() * gfx::kBytesPerPixel) return false;
    const Bytes file = gfx::encodePng(image);
    return !file.empty() && writeWholeFile(hostPath(path), file);
}

}  // namespace kestrel::app
