#pragma once

#include <string>

#include "gfx/renderer.h"

namespace kestrel::gfx {

/// An uploaded image. It owns its handle, so it must not outlive its uploader.
struct Texture {
    Texture() = default;
    ~Texture() { replaceHandle(0); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Destroys the old handle and takes over the new one.
    void replaceHandle(TextureHandle newHandle) {
        if (handle != 0 && uploader) uploader->destroyTexture(handle);
        handle = newHandle;
    }

    int width = 0;
    int height = 0;
    /// The resolved asset path, or the name under which its pixels were registered.
    std::string path;
    /// What followed the "?" in the name that first loaded it.
    std::string query;
    /// Empty when it has no mask.
    std::string maskPath;
    TextureHandle handle = 0;
    TextureUploader* uploader = nullptr;
};

}  // namespace kestrel::gfx
