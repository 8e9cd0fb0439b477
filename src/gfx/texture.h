#pragma once

#include <functional>
#include <string>
#include <utility>

#include "gfx/renderer.h"

namespace kestrel::gfx {

/// An uploaded image. It owns its handle, so it must not outlive its uploader.
struct Texture {
    Texture() = default;
    ~Texture() { replaceHandle(0); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Destroys the old handle and takes over the new one, in place of any upload still to come.
    void replaceHandle(TextureHandle newHandle) {
        finishUpload = {};
        if (handle != 0 && uploader) uploader->destroyTexture(handle);
        handle = newHandle;
    }

    /// The handle to draw with. A texture that was loaded while its picture was still being decoded gets its handle
    /// here, the first time; 0 if that fails.
    TextureHandle drawHandle() const {
        if (finishUpload) [[unlikely]] {
            std::exchange(finishUpload, {})();
        }
        return handle;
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
    /// Set while the picture is still being decoded: uploads it and sets the handle.
    mutable std::function<void()> finishUpload;
};

}  // namespace kestrel::gfx
