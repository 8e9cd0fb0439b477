#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/image.h"
#include "gfx/picture_prefetch.h"
#include "gfx/texture.h"

namespace kestrel::assets {
class AssetStore;
}

namespace kestrel::gfx {

/// The asset that an image's name stands for, with or without its extension.
std::optional<std::string> findImageFile(const assets::AssetStore& store, std::string_view name);
/// Whether a path ends in one of the extensions of the pictures that the textures are made from.
bool isImagePath(std::string_view path);

struct ResolvedImage {
    /// Empty when there is no such image.
    std::string path;
    std::string query;
};

/// The textures of one run. An image's name may leave out its extension and may end in "?" and a query. A JPEG named
/// X.jpg takes its alpha from X.mask.png when that exists. The loaders log their own failures. Main thread only.
class TextureCache {
public:
    /// Without an uploader the textures have their sizes but no handles.
    TextureCache(const assets::AssetStore& store, TextureUploader* uploader) : store_(store), uploader_(uploader) {}
    /// A texture whose upload is still to come outlives the cache without it.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Null on failure. A mask name takes the place of a JPEG's own mask. A picture that the prefetch is still
    /// decoding gives a texture of its size at once, which is uploaded when it is first drawn or when the prefetch
    /// ends; if its picture then fails, it draws nothing, its failure is logged then, and the next load of the name
    /// tries again.
    std::shared_ptr<Texture> loadTexture(std::string_view name, std::string_view maskName = {});
    /// For a picture that need not exist: a name that does not resolve gives null without a message.
    std::shared_ptr<Texture> loadIfPresent(std::string_view name) {
        return resolveImage(name).path.empty() ? nullptr : loadTexture(name);
    }

    /// The pixels with the image's own mask applied; neither cached nor uploaded.
    bool loadImage(std::string_view name, ImageData& image) const;

    /// Null on failure. Every call decodes the file again.
    std::shared_ptr<HitMask> loadHitMask(std::string_view name) const;

    /// The texture's alpha, one byte a pixel, or null. It lasts until `createFromPixels` is called for its name.
    const ImageData* alphaMask(const Texture& texture);

    /// Null on failure. A name that is in use keeps its texture object, so its holders see the new pixels.
    std::shared_ptr<Texture> createFromPixels(std::string_view name, const ImageData& image);

    /// What `createFromPixels` made under this name, or null.
    std::shared_ptr<Texture> findCreated(std::string_view name) const;

    /// Logs nothing, so it also tells whether an optional image exists.
    ResolvedImage resolveImage(std::string_view name) const;

    /// From now on a texture's picture is first asked of `prefetch`, which the cache keeps until `endPrefetch`.
    void adoptPrefetch(std::unique_ptr<PicturePrefetch> prefetch) { prefetch_ = std::move(prefetch); }
    /// Uploads the textures still waiting for their pictures, then frees what the prefetch decoded and nobody asked
    /// for, once it has stopped.
    void endPrefetch();

    /// Drops the textures that only the cache holds.
    void purgeUnused();

    /// Uploads every texture again, after the render device was reset.
    void reloadAll();

private:
    template <typename Value>
    using ByName = std::map<std::string, Value, std::less<>>;

    std::string maskPathFor(const std::string& imagePath, std::string_view maskName) const;
    bool decodeFile(const std::string& path, ImageData& image) const;
    bool decodeWithMask(const std::string& imagePath, const std::string& maskPath, ImageData& image) const;
    DecodedImage decodeTexture(const std::string& imagePath, const std::string& maskPath) const;
    DecodedImage takeOrDecodeTexture(const std::string& imagePath, const std::string& maskPath);
    /// Logs what keeps the mask from applying; the image then stays as it was.
    void applyMask(std::span<std::uint8_t> pixels, int width, int height, const std::string& imagePath,
                   const std::string& maskPath) const;
    /// A texture of the picture's size whose upload waits until it is drawn, or null where the prefetch has the
    /// picture decoded already or does not have it.
    std::shared_ptr<Texture> loadWhileDecoding(const std::string& path, const std::string& maskPath);
    void finishUpload(Texture& texture);
    void finishUploads();
    bool upload(Texture& texture, const ImageData& image) const;
    bool upload(Texture& texture, const std::uint8_t* pixels, int width, int height) const;
    bool updateInPlace(const Texture& texture, const ImageData& image) const;
    void reload(const std::string& key, Texture& texture) const;

    const assets::AssetStore& store_;
    TextureUploader* uploader_;
    std::unique_ptr<PicturePrefetch> prefetch_;
    ByName<std::shared_ptr<Texture>> textures_;
    /// The textures of `loadWhileDecoding`, some of which may still wait for their upload.
    std::vector<std::weak_ptr<Texture>> waiting_;
    /// Null where no plane could be made, so that the file is not read again.
    ByName<std::unique_ptr<ImageData>> alphaPlanes_;
    /// What `createFromPixels` was given; there is no file to read it from again.
    ByName<ImageData> pixelImages_;
};

}  // namespace kestrel::gfx
