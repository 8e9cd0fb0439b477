/*
 * Loads sprite sheets by name and shares each loaded one among its callers. loadSheet settles the
 * path, looks up a key made of the path and both overrides, and only on a miss reads and parses
 * the file, resolves the image and mask names and asks the texture cache for the image. Only
 * complete sheets are stored, so a failed load is tried again on the next call, while its message
 * is printed once.
 */
#include "gfx/sprite_sheet_cache.h"

#include <cstdio>
#include <utility>

#include "assets/asset_store.h"
#include "base/text.h"
#include "gfx/sheet_parsers.h"
#include "gfx/texture_cache.h"

namespace kestrel::gfx {
namespace {

constexpr const char* kXmlSuffix = ".xml";
constexpr const char* kBinarySuffix = ".anm";

/// With its closing slash; empty for a file at the root.
std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // "ui/menu/a.xml" gives "ui/menu/", to which a name can be appended directly.
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view overridden(std::string_view value, std::string_view replacement) {
    // An empty override means that none was given, so it cannot take a sheet's mask away.
    return replacement.empty() ? value : replacement;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheetCache::loadSheet(std::string_view name, std::string_view imageOverride,
                                                         std::string_view maskOverride) {
    if (name.empty()) return nullptr;
    const std::string path = store_.resolveWithExtensions(name, {kXmlSuffix, kBinarySuffix}).value_or("");
    // An unresolved name arrives here as an empty path. It and files of another kind, such as
    // images, give null without a message.
    if (!endsWithIgnoreCase(path, kXmlSuffix) && !endsWithIgnoreCase(path, kBinarySuffix)) return nullptr;

    // The overrides are part of the key because they change the texture: one file with two images
    // is two sheets.
    const std::string key = asciiLower(path) + "|" + std::string(imageOverride) + "|" + std::string(maskOverride);
    if (const auto cached = sheets_.find(key); cached != sheets_.end()) return cached->second;

    SpriteSheetData data;
    if (!readSheet(path, key, data)) return nullptr;

    const std::string imageName = resolveRelative(folderOf(path), overridden(data.imageName, imageOverride));
    const std::string maskName = resolveRelative(folderOf(path), overridden(data.maskName, maskOverride));
    std::shared_ptr<Texture> image = textures_.loadTexture(imageName, maskName);
    if (!image) {
        warnOnce(key, path, "image '" + imageName + "' could not be loaded");
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>(
        SpriteSheet{std::move(image), std::move(data.frames), std::move(data.script), path, data.headerValues});
    sheets_.emplace(key, sheet);
    return sheet;
}

void SpriteSheetCache::purgeUnused() {
    // A count of 1 is the cache's own pointer.
    std::erase_if(sheets_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool SpriteSheetCache::readSheet(const std::string& path, const std::string& key, SpriteSheetData& data) {
    const std::optional<Bytes> file = store_.read(path);
    // Stands only if the read fails; a parser that fails replaces it.
    std::string error = "cannot read the file";
    const bool parsed = file && (endsWithIgnoreCase(path, kBinarySuffix) ? parseAnimBinary(*file, data, error)
                                                                         : parseAnimXml(asText(*file), data, error));
    if (!parsed) {
        warnOnce(key, path, error);
        return false;
    }
    // The warning's text joins the key, so that one warning does not silence the others of the
    // same sheet.
    for (const std::string& warning : data.warnings) warnOnce(key + warning, path, warning);
    return true;
}

/// A file beside the sheet wins only under its full name; otherwise the name starts at the root of the assets.
std::string SpriteSheetCache::resolveRelative(std::string_view folder, std::string_view name) const {
    // An empty name, as for a sheet without a mask, must stay empty and not turn into the folder.
    if (name.empty()) return {};
    std::string beside = std::string(folder).append(name);
    return store_.exists(beside) ? beside : std::string(name);
}

void SpriteSheetCache::warnOnce(const std::string& key, const std::string& path, const std::string& message) {
    if (warned_.first(key)) std::fprintf(stderr, "[sheet] '%s': %s\n", path.c_str(), message.c_str());
}

}  // namespace kestrel::gfx
