/*
 * Turns image names into textures and keeps them for reuse. `loadTexture` resolves the name and
 * its mask, looks in the cache, and then either decodes and uploads at once or, while the prefetch
 * is still decoding, returns a texture that finishes its upload later through a callback into this
 * cache. Textures made by `createFromPixels` share the same map, with their pixels kept beside it.
 * Those pixels serve again when `reloadAll` uploads everything anew or `alphaMask` needs the
 * alpha.
 */
#include "gfx/texture_cache.h"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/asset_store.h"
#include "base/log.h"
#include "base/text.h"

namespace kestrel::gfx {
namespace {

constexpr std::size_t kRed = 0;
constexpr std::size_t kBlue = 2;
constexpr std::size_t kAlpha = 3;
constexpr std::size_t kColorChannels = 3;
constexpr std::array kImageExtensions = {".png", ".jpg", ".jp2"};

// The mask is part of the key, so one picture with two masks makes two textures: "A.png" with
// "M.png" is kept under "a.png|m.png". Lower case lets spellings that differ only in case share an
// entry.
std::string textureKey(const std::string& path, const std::string& maskPath) {
    return asciiLower(maskPath.empty() ? path : path + "|" + maskPath);
}

// Unlike `textureKey`, this keeps the case and has the bar even without a mask. `alphaMask` and
// `createFromPixels` must both build the key here, or the erasing would miss the plane.
std::string alphaPlaneKey(const Texture& texture) {
    return texture.path + "|" + texture.maskPath;
}

bool hasBrightPixel(const ImageData& image, std::size_t channel) {
    constexpr int kBright = 128;
    // Starts at the channel's own offset and moves by whole pixels, so it meets that channel
    // alone.
    for (std::size_t at = channel; at < image.pixels.size(); at += kBytesPerPixel) {
        if (image.pixels[at] >= kBright) return true;
    }
    return false;
}

/// Masks are painted in grey or in blue, but some are in red alone.
void replaceAlpha(std::span<std::uint8_t> pixels, const ImageData& mask) {
    // Red is used only when blue is dark throughout and red is not. Grey has equal channels, so
    // blue serves for it, as it does for a mask that is wholly dark. The loop below uses the same
    // offsets in both images and relies on `applyMask` having compared their sizes.
    const std::size_t channel = !hasBrightPixel(mask, kBlue) && hasBrightPixel(mask, kRed) ? kRed : kBlue;
    for (std::size_t at = 0; at < pixels.size(); at += kBytesPerPixel) pixels[at + kAlpha] = mask.pixels[at + channel];
}

// The result holds one byte a pixel rather than four channels, so it must not be handed to
// `upload`.
std::unique_ptr<ImageData> alphaPlaneOf(const ImageData& image) {
    auto plane = std::make_unique<ImageData>(ImageData{image.width, image.height, Bytes(image.pixelCount())});
    for (std::size_t i = 0; i < plane->pixels.size(); ++i) plane->pixels[i] = image.pixels[i * kBytesPerPixel + kAlpha];
    return plane;
}

void logNotFound(const char* what, std::string_view name) {
    app::logError("[gfx] %s '%s' not found\n", what, std::string(name).c_str());
}

}  // namespace

std::optional<std::string> findImageFile(const assets::AssetStore& store, std::string_view name) {
    return store.resolveWithExtensions(name, {kImageExtensions.begin(), kImageExtensions.end()});
}

bool isImagePath(std::string_view path) {
    return std::ranges::any_of(kImageExtensions,
                               [&](const char* extension) { return endsWithIgnoreCase(path, extension); });
}

ResolvedImage TextureCache::resolveImage(std::string_view name) const {
    ResolvedImage resolved;
    const std::size_t mark = name.find('?');
    if (mark != std::string_view::npos) resolved.query = name.substr(mark + 1);
    // "sky?x=1" gives the file "sky" and the query "x=1". Without a mark, `substr` up to `npos` is
    // the whole name. When nothing stands before the mark, the store is not asked and the path
    // stays empty.
    if (const std::string_view file = name.substr(0, mark); !file.empty()) {
        resolved.path = findImageFile(store_, file).value_or("");
    }
    return resolved;
}

std::string TextureCache::maskPathFor(const std::string& imagePath, std::string_view maskName) const {
    // A mask asked for by name that does not resolve gives no mask at all; the JPEG's own is not
    // tried in its place.
    if (!maskName.empty()) {
        std::string path = resolveImage(maskName).path;
        if (path.empty()) logNotFound("mask", maskName);
        return path;
    }
    constexpr std::string_view kJpegSuffix = ".jpg";
    if (!endsWithIgnoreCase(imagePath, kJpegSuffix)) return {};
    // Cutting by length keeps the spelling of the rest: "bg/Sky.JPG" looks for "bg/Sky.mask.png".
    return store_.resolve(imagePath.substr(0, imagePath.size() - kJpegSuffix.size()) + ".mask.png").value_or("");
}

bool TextureCache::decodeFile(const std::string& path, ImageData& image) const {
    const std::optional<Bytes> file = store_.read(path);
    return file && decodeImage(*file, image);
}

// Fails only when the picture itself cannot be decoded. Trouble with the mask is logged by
// `applyMask` and still counts as success.
bool TextureCache::decodeWithMask(const std::string& imagePath, const std::string& maskPath, ImageData& image) const {
    if (!decodeFile(imagePath, image)) return false;
    applyMask(image.pixels, image.width, image.height, imagePath, maskPath);
    return true;
}

DecodedImage TextureCache::decodeTexture(const std::string& imagePath, const std::string& maskPath) const {
    const std::optional<Bytes> file = store_.read(imagePath);
    if (!file) return {};
    DecodedImage image = decodePixels(*file);
    if (image) applyMask(image.pixels(), image.width, image.height, imagePath, maskPath);
    return image;
}

// The callbacks hold a plain pointer to this cache, so they must be cleared in textures that
// others still hold, or drawing one later would call into a destroyed object.
TextureCache::~TextureCache() {
    for (const std::weak_ptr<Texture>& waiting : waiting_) {
        if (const std::shared_ptr<Texture> texture = waiting.lock()) texture->finishUpload = {};
    }
}

void TextureCache::endPrefetch() {
    // Must come before the reset: the waiting textures take their pictures from the prefetch, and
    // without it each would be read and decoded from its file again.
    finishUploads();
    prefetch_.reset();
}

void TextureCache::finishUploads() {
    for (const std::weak_ptr<Texture>& waiting : std::exchange(waiting_, {})) {
        // The locked pointer keeps the texture alive through the call, since a failed upload
        // erases the cache's own reference. For a texture that was drawn already the call does
        // nothing.
        if (const std::shared_ptr<Texture> texture = waiting.lock()) texture->drawHandle();
    }
}

std::shared_ptr<Texture> TextureCache::loadWhileDecoding(const std::string& path, const std::string& maskPath) {
    if (!uploader_ || !prefetch_) return nullptr;
    const std::optional<ImageSize> size = prefetch_->sizeWhileDecoding(path);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width = size->width;
    texture->height = size->height;
    texture->maskPath = maskPath;
    // The texture owns this callback, so capturing a shared pointer would make it keep itself
    // alive. The reference is good for as long as the callback exists, because a texture can be
    // neither copied nor moved. The path is read only when the callback runs, which lets
    // `loadTexture` fill it in afterwards.
    texture->finishUpload = [this, &waiting = *texture] { finishUpload(waiting); };
    // Held weakly, so that waiting neither keeps a texture alive nor adds to the count that
    // `purgeUnused` checks.
    waiting_.push_back(texture);
    return texture;
}

// Runs from `Texture::drawHandle`, which moves the callback out before calling it. That matters
// because `upload` ends in `replaceHandle`, which clears the member and would otherwise destroy
// the function while it runs.
void TextureCache::finishUpload(Texture& texture) {
    const DecodedImage image = takeOrDecodeTexture(texture.path, texture.maskPath);
    if (image && upload(texture, image.pixels().data(), image.width, image.height)) {
        texture.width = image.width;
        texture.height = image.height;
        return;
    }
    app::logError(image ? "[gfx] cannot upload texture '%s'\n" : "[gfx] cannot decode texture '%s'\n",
                  texture.path.c_str());
    // As a load that failed, it is not kept.
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.get() == &texture; });
}

DecodedImage TextureCache::takeOrDecodeTexture(const std::string& imagePath, const std::string& maskPath) {
    DecodedImage image = prefetch_ ? prefetch_->take(imagePath) : DecodedImage{};
    // `decodeTexture` applies the mask itself, whereas a picture from the prefetch still needs it
    // below.
    if (!image) return decodeTexture(imagePath, maskPath);
    applyMask(image.pixels(), image.width, image.height, imagePath, maskPath);
    return image;
}

void TextureCache::applyMask(std::span<std::uint8_t> pixels, int width, int height, const std::string& imagePath,
                             const std::string& maskPath) const {
    if (maskPath.empty()) return;
    ImageData mask;
    if (!decodeFile(maskPath, mask)) {
        app::logError("[gfx] cannot decode mask '%s'; '%s' stays opaque\n", maskPath.c_str(), imagePath.c_str());
    } else if (mask.width != width || mask.height != height) {
        app::logError("[gfx] mask '%s' is %dx%d but '%s' is %dx%d; ignoring the mask\n", maskPath.c_str(), mask.width,
                      mask.height, imagePath.c_str(), width, height);
    } else {
        replaceAlpha(pixels, mask);
    }
}

/// Gives the texture a new handle. After a failure it still has the old one.
bool TextureCache::upload(Texture& texture, const ImageData& image) const {
    return upload(texture, image.pixels.data(), image.width, image.height);
}

bool TextureCache::upload(Texture& texture, const std::uint8_t* pixels, int width, int height) const {
    // Without an uploader this counts as success and the handle stays 0, so loading goes on with
    // sizes alone.
    if (!uploader_) return true;
    const TextureHandle handle = uploader_->createTexture(pixels, width, height);
    if (handle == 0) return false;
    // The old handle is destroyed only once the new one exists, and through the uploader it came
    // from, which is why `uploader` is set afterwards.
    texture.replaceHandle(handle);
    texture.uploader = uploader_;
    return true;
}

// Overwrites the pixels behind the existing handle. False means that the caller has to make a new
// handle, as for a new texture, one still waiting for its upload, or one of another size.
bool TextureCache::updateInPlace(const Texture& texture, const ImageData& image) const {
    return uploader_ && texture.handle != 0 && texture.width == image.width && texture.height == image.height &&
           uploader_->updateTexture(texture.handle, 0, 0, image.width, image.height, image.pixels.data(),
                                    image.width * kBytesPerPixel);
}

std::shared_ptr<Texture> TextureCache::loadTexture(std::string_view name, std::string_view maskName) {
    auto [path, query] = resolveImage(name);
    if (path.empty()) {
        logNotFound("texture", name);
        return nullptr;
    }
    // The mask has to be settled before the cache is searched, because the key depends on it. The
    // query is not part of the key: "sky?a" and "sky?b" share one texture.
    std::string maskPath = maskPathFor(path, maskName);
    std::string key = textureKey(path, maskPath);
    if (const auto cached = textures_.find(key); cached != textures_.end()) return cached->second;

    // Whatever the main thread does until the picture is drawn goes on while it is decoded.
    if (std::shared_ptr<Texture> texture = loadWhileDecoding(path, maskPath)) {
        // The strings are moved only here, since the path below still needs them when there is
        // nothing to wait for.
        texture->path = std::move(path);
        texture->query = std::move(query);
        textures_.emplace(std::move(key), texture);
        return texture;
    }
    // The decoder's own buffer goes to the uploader: a copy of a large picture costs as much again in fresh memory.
    const DecodedImage image = takeOrDecodeTexture(path, maskPath);
    if (!image) {
        app::logError("[gfx] cannot decode texture '%s'\n", path.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    if (!upload(*texture, image.pixels().data(), image.width, image.height)) {
        app::logError("[gfx] cannot upload texture '%s'\n", path.c_str());
        return nullptr;
    }
    texture->width = image.width;
    texture->height = image.height;
    texture->path = std::move(path);
    texture->query = std::move(query);
    texture->maskPath = std::move(maskPath);
    // Reached only after a successful upload, so a failure leaves no entry and the next load
    // starts over.
    textures_.emplace(std::move(key), texture);
    return texture;
}

bool TextureCache::loadImage(std::string_view name, ImageData& image) const {
    image = {};
    const std::string path = resolveImage(name).path;
    if (path.empty()) {
        logNotFound("image", name);
        return false;
    }
    if (decodeWithMask(path, maskPathFor(path, {}), image)) return true;
    app::logError("[gfx] cannot decode image '%s'\n", path.c_str());
    return false;
}

std::shared_ptr<HitMask> TextureCache::loadHitMask(std::string_view name) const {
    const std::string path = resolveImage(name).path;
    if (path.empty()) {
        logNotFound("mask", name);
        return nullptr;
    }
    ImageData image;
    if (!decodeFile(path, image)) {
        app::logError("[gfx] cannot decode mask '%s'\n", path.c_str());
        return nullptr;
    }
    auto mask =
        std::make_shared<HitMask>(HitMask{image.width, image.height, Bytes(image.pixelCount() * kColorChannels)});
    for (std::size_t i = 0; i < image.pixelCount(); ++i) {
        // Alpha is left out, so the pixel with index 5 starts at byte 15 of the mask.
        std::copy_n(&image.pixels[i * kBytesPerPixel], kColorChannels, &mask->rgb[i * kColorChannels]);
    }
    return mask;
}

const ImageData* TextureCache::alphaMask(const Texture& texture) {
    // Puts a null entry in place first. If no plane can be made, the null stays and answers later
    // calls.
    const auto [entry, isNew] = alphaPlanes_.try_emplace(alphaPlaneKey(texture));
    std::unique_ptr<ImageData>& plane = entry->second;
    if (!isNew) return plane.get();

    // Pixels given to `createFromPixels` come first, since their name need not stand for any file.
    if (const auto kept = pixelImages_.find(texture.path); kept != pixelImages_.end()) {
        plane = alphaPlaneOf(kept->second);
    } else if (ImageData image; !texture.path.empty() && decodeWithMask(texture.path, texture.maskPath, image)) {
        plane = alphaPlaneOf(image);
    }
    return plane.get();
}

std::shared_ptr<Texture> TextureCache::createFromPixels(std::string_view name, const ImageData& image) {
    if (!image.holdsRgba()) return nullptr;

    const std::string key(name);
    const auto cached = textures_.find(key);
    std::shared_ptr<Texture> texture = cached != textures_.end() ? cached->second : std::make_shared<Texture>();
    // Both attempts come before any change to the maps or the texture's size, so a failure leaves
    // the cache as it was.
    if (!updateInPlace(*texture, image) && !upload(*texture, image)) return nullptr;

    texture->width = image.width;
    texture->height = image.height;
    texture->path = key;
    // Stored under the name exactly as given, not in lower case, because `findCreated` and
    // `reload` look for the same key in both maps.
    textures_[key] = texture;
    pixelImages_[key] = image;
    // The old plane no longer fits the new pixels. Its key is built from `path`, which therefore
    // has to be set first.
    alphaPlanes_.erase(alphaPlaneKey(*texture));
    return texture;
}

std::shared_ptr<Texture> TextureCache::findCreated(std::string_view name) const {
    const auto found = textures_.find(name);
    // `textures_` also holds loaded files; an entry in `pixelImages_` is what marks a created one.
    return found != textures_.end() && pixelImages_.contains(name) ? found->second : nullptr;
}

void TextureCache::purgeUnused() {
    // A count of 1 is the cache's own reference. The pixels are dropped afterwards, as that step
    // goes by which textures are left.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(pixelImages_, [this](const auto& entry) { return !textures_.contains(entry.first); });
}

void TextureCache::reloadAll() {
    if (!uploader_) return;
    // Comes first so that waiting textures get their pictures from the prefetch instead of a
    // second decoding. A failure there erases from `textures_`, which must not happen during the
    // loop below.
    finishUploads();
    for (const auto& [key, texture] : textures_) reload(key, *texture);
}

void TextureCache::reload(const std::string& key, Texture& texture) const {
    const auto kept = pixelImages_.find(key);
    const bool isKept = kept != pixelImages_.end();
    ImageData decoded;
    // Created textures are uploaded from their kept pixels and the others decoded from their files
    // again. A failure is only logged, and the texture stays in the cache.
    if (!isKept && !decodeWithMask(texture.path, texture.maskPath, decoded)) {
        app::logError("[gfx] cannot reload texture '%s'\n", texture.path.c_str());
    } else if (!upload(texture, isKept ? kept->second : decoded)) {
        app::logError("[gfx] cannot re-upload texture '%s'\n", texture.path.c_str());
    }
}

}  // namespace kestrel::gfx
