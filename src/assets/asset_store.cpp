/*
 * Finds and reads assets by name, whether they lie in loose files, in archives, in the user folder
 * or elsewhere on the host. The constructor mounts the sources in order of precedence, and
 * `addSource` enters their names into one index from normalized name to source and original
 * spelling. A lookup first normalizes the path, then tries `resolveLocal` for the prefixed paths
 * and last `findEntry` for the index. `read` and `resolve` must keep that order, so that a real
 * host file wins over a mounted one.
 */
#include "assets/asset_store.h"

#include <cstdio>
#include <filesystem>

#include "assets/asset_path.h"
#include "assets/aur_source.h"
#include "assets/directory_source.h"
#include "assets/twp_source.h"
#include "assets/xml_document.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

namespace fs = std::filesystem;

/// A host path that names no file falls back on the mounted file when it begins like this.
constexpr std::string_view kMountedHostPrefix = "::assets/";

bool isFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::unique_ptr<AssetSource> looseFiles(const std::string& root, MountMode mode) {
    if (mode == MountMode::Full) return std::make_unique<DirectorySource>(root);
    return std::make_unique<ShallowDirectorySource>(root,
                                                    std::vector<std::string>{"data", "ui", "community", "scripts"});
}

std::optional<std::string> ifFile(std::string path) {
    if (!isFile(hostPath(path))) return std::nullopt;
    return path;
}

}  // namespace

AssetStore::AssetStore(std::string root, std::string userFolder, MountMode mode)
    : root_(std::move(root)), userFolder_(std::move(userFolder)) {
    // Without the root nothing is mounted, but "user:" and "::" paths still work, as they do not
    // use the index.
    if (!isFolder(hostPath(root_))) {
        errorText_ = "assets directory '" + root_ + "' does not exist or is not a directory";
        return;
    }
    // The first source to bring a name keeps it, so the order of these calls lets loose files
    // replace those in archives.
    addSource(looseFiles(root_, mode));
    mountArchive(mode);
    if (mode == MountMode::Full) mountAurArchives();
}

void AssetStore::mountArchive(MountMode mode) {
    const fs::path path = childInAnyCase(hostPath(root_), "assets.twp");
    if (!isFile(path)) return;
    std::string error;
    // Both functions have the same signature, so the mode only picks which one opens the archive.
    const auto open = mode == MountMode::Full ? TwpSource::openInMemory : TwpSource::openFileBacked;
    if (auto archive = open(path, error)) {
        addSource(std::move(archive));
    } else {
        // The loose files stay mounted when the archive is broken. A missing archive is no error
        // at all.
        errorText_ = "assets.twp: " + error;
    }
}

void AssetStore::mountAurArchives() {
    const fs::path folder = childInAnyCase(hostPath(root_), "aurel");
    // An "audio" folder inside "aurel" turns the mounting of these archives off.
    if (!isFolder(folder) || isFolder(childInAnyCase(folder, "audio"))) return;

    std::error_code ignored;
    for (const FolderEntry& entry : listHostFolder(folder, ignored)) {
        const fs::path path = folder / hostPath(entry.name);
        if (entry.kind != FolderEntry::Kind::kFile || !equalsIgnoreCase(utf8Path(path.extension()), ".aur")) continue;
        std::string error;
        if (auto archive = AurSource::open(path, error)) {
            addSource(std::move(archive));
        } else {
            // A broken archive is only skipped with a warning and leaves `errorText_` alone,
            // unlike a broken assets.twp.
            std::fprintf(stderr, "warning: ignoring AUR %s: %s\n", entry.name.c_str(), error.c_str());
        }
    }
}

void AssetStore::addSource(std::unique_ptr<AssetSource> source) {
    std::vector<std::string> names;
    source->list(names);
    // The source's place in `sources_`, which the index entries store. It is taken before the
    // push, and sources must not be reordered or removed afterwards.
    const std::size_t number = sources_.size();
    sources_.push_back(std::move(source));

    // Names mostly come in order, so the place after the previous one saves a search.
    auto hint = index_.end();
    for (std::string& name : names) {
        std::string key = normalizePath(name);
        // A name that cannot be normalized is left out, so no empty key exists and a lookup with
        // an invalid path finds nothing.
        if (!key.empty()) {
            // try_emplace leaves an existing key alone: with "Data/x.xml" loose and "data/x.xml"
            // in the archive, both have the key "data/x.xml" and the loose file stays. A wrong
            // hint costs time, not correctness.
            hint = std::next(index_.try_emplace(hint, std::move(key), IndexEntry{number, std::move(name)}));
        }
    }
}

std::optional<std::string> AssetStore::resolveLocal(std::string_view path, std::string_view normalized) const {
    if (normalized.starts_with(kUserPrefix)) {
        const std::string_view name = normalized.substr(kUserPrefix.size());
        if (userFolder_.empty() || name.empty()) return std::nullopt;
        // The name is in lower case by now, and `normalizePath` has refused those that lead out of
        // the folder.
        return ifFile(utf8Path(hostPath(userFolder_) / hostPath(name)));
    }
    if (normalized.starts_with(kHostPrefix)) {
        // The caller's spelling comes first, because normalizing lowers the case and drops a
        // leading slash: "::/Home/A.txt" is tried as "/Home/A.txt", then as "home/a.txt". The
        // prefix is searched for, since slashes may stand before it in `path`.
        if (auto file = ifFile(withForwardSlashes(path.substr(path.find(kHostPrefix) + kHostPrefix.size())))) {
            return file;
        }
        return ifFile(std::string(normalized.substr(kHostPrefix.size())));
    }
    return std::nullopt;
}

// "::assets/ui/a.xml" is looked up as "ui/a.xml". Other prefixed paths never reach the index.
const IndexEntry* AssetStore::findEntry(std::string_view normalized) const {
    if (normalized.starts_with(kMountedHostPrefix)) {
        normalized.remove_prefix(kMountedHostPrefix.size());
    } else if (normalized.starts_with(kUserPrefix) || normalized.starts_with(kHostPrefix)) {
        return nullptr;
    }
    const auto found = index_.find(normalized);
    return found == index_.end() ? nullptr : &found->second;
}

std::optional<Bytes> AssetStore::read(std::string_view path) const {
    const std::string normalized = normalizePath(path);
    // Once a local file is found, its result is final: if reading it fails, the index is not
    // tried.
    if (const auto file = resolveLocal(path, normalized)) return readWholeFile(hostPath(*file));
    if (const IndexEntry* entry = findEntry(normalized)) return sources_[entry->source]->read(entry->name);
    return std::nullopt;
}

std::optional<std::string> AssetStore::readText(std::string_view path) const {
    const std::optional<Bytes> bytes = read(path);
    if (!bytes) return std::nullopt;
    return std::string(asText(*bytes));
}

// A null `expectedRoot` accepts any root, and null `errors` drops the messages. With the wrong
// root the result is false although `document` has been loaded.
bool AssetStore::loadXml(std::string_view path, const char* expectedRoot, XmlDocument& document,
                         ErrorList* errors) const {
    const auto fail = [&](const std::string& reason) {
        if (errors != nullptr) errors->push_back(std::string(path) + ": " + reason);
        return false;
    };
    const std::optional<Bytes> bytes = read(path);
    if (!bytes) return fail("cannot read");
    if (!document.loadBytes(*bytes)) return fail(document.error());
    const std::string rootName = document.root().name();
    if (expectedRoot == nullptr || rootName == expectedRoot) return true;
    return fail("root element is <" + rootName + ">, expected <" + expectedRoot + ">");
}

std::optional<std::string> AssetStore::resolve(std::string_view path) const {
    const std::string normalized = normalizePath(path);
    if (resolveLocal(path, normalized)) {
        // The result can be passed to `read` again. A host path keeps its prefix and the caller's
        // case, since `resolveLocal` will repeat both of its attempts.
        return normalized.starts_with(kUserPrefix) ? normalized : withForwardSlashes(path);
    }
    if (const IndexEntry* entry = findEntry(normalized)) return entry->name;
    return std::nullopt;
}

std::optional<std::string> AssetStore::resolveWithExtensions(std::string_view name,
                                                             const std::vector<std::string>& extensions) const {
    // The bare name is tried first, so one that already has its extension works. After that the
    // order of `extensions` decides.
    if (auto found = resolve(name)) return found;
    for (const std::string& extension : extensions) {
        if (auto found = resolve(std::string(name) + extension)) return found;
    }
    return std::nullopt;
}

std::vector<std::string> AssetStore::listFolder(std::string_view folder) const {
    std::string prefix = normalizePath(folder);
    if (prefix.empty()) return {};
    // The slash keeps "ui" from matching "ui2/a.xml".
    prefix += '/';

    std::vector<std::string> names;
    // The index is sorted, so the keys with this prefix lie side by side and the loop can end at
    // the first one without it.
    for (auto at = index_.lower_bound(prefix); at != index_.end() && at->first.starts_with(prefix); ++at) {
        // A further slash means a subfolder: for "ui", "ui/a.xml" is listed and "ui/icons/b.png"
        // is not.
        if (at->first.find('/', prefix.size()) == std::string::npos) names.push_back(at->second.name);
    }
    return names;
}

std::vector<std::string> AssetStore::listBySuffix(std::string_view suffix) const {
    std::vector<std::string> names;
    // A suffix gives no place to start in the sorted index, so this goes through all entries. The
    // names come in the order of their keys.
    for (const auto& [key, entry] : index_) {
        if (endsWithIgnoreCase(key, suffix)) names.push_back(entry.name);
    }
    return names;
}

}  // namespace kestrel::assets
