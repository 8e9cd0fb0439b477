/*
 * Lists and reads loose files on the host's disk. Both list methods build on listHostFolder, which
 * fixes the order of the entries, and give names relative to the root with forward slashes; read
 * joins such a name to the same root. The full source walks the tree to the bottom, while the
 * shallow one stops a level down and inherits read, which does not check that a name was listed.
 */
#include "assets/directory_source.h"

#include <algorithm>

#include "assets/asset_path.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

namespace fs = std::filesystem;
using Kind = FolderEntry::Kind;

// The file tests follow links, so a link to a file is a plain file here. Broken links, devices and
// entries whose status cannot be read give nothing and drop out of listings.
std::optional<Kind> kindOf(const fs::directory_entry& entry) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) return Kind::kFile;
    if (entry.is_directory(ignored)) return isLink(entry) ? Kind::kLinkToFolder : Kind::kFolder;
    return std::nullopt;
}

/// False when an error ended the walk.
bool listTree(const fs::path& folder, const std::string& prefix, std::vector<std::string>& names) {
    std::error_code error;
    for (const FolderEntry& entry : listHostFolder(folder, error)) {
        if (entry.kind == Kind::kFile) {
            names.push_back(withForwardSlashes(prefix + entry.name));
        } else if (entry.kind == Kind::kFolder && entry.name != ".svn") {
            // Links to folders are not entered, since one that points to a parent would make the
            // recursion endless. An error below stops the whole walk, but the names already
            // collected stay in `names`.
            if (!listTree(folder / hostPath(entry.name), prefix + entry.name + '/', names)) return false;
        }
    }
    return !error;
}

void appendFiles(const std::vector<FolderEntry>& entries, const std::string& prefix, std::vector<std::string>& names) {
    for (const FolderEntry& entry : entries) {
        if (entry.kind == Kind::kFile) names.push_back(withForwardSlashes(prefix + entry.name));
    }
}

}  // namespace

std::vector<FolderEntry> listHostFolder(const fs::path& folder, std::error_code& error) {
    std::vector<FolderEntry> entries;
    // A folder closed to us for lack of permission reads as empty, without an error.
    fs::directory_iterator child(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && child != fs::directory_iterator(); child.increment(error)) {
        if (const auto kind = kindOf(*child)) entries.push_back({utf8Path(*std::prev(child->path().end())), *kind});
    }
    // Of two names that differ only in case the first wins, and that must not depend on the file system.
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

// The exact spelling wins and needs no listing. Otherwise the first match in byte order does: a
// request for "Sound" with "SOUND" and "sound" on disk gives "SOUND". Without a match the path
// comes back as it was asked for.
fs::path childInAnyCase(const fs::path& folder, std::string_view name) {
    std::error_code ignored;
    fs::path exact = folder / hostPath(name);
    if (fs::exists(exact, ignored)) return exact;
    for (const FolderEntry& entry : listHostFolder(folder, ignored)) {
        if (equalsIgnoreCase(entry.name, name)) return folder / hostPath(entry.name);
    }
    return exact;
}

void DirectorySource::list(std::vector<std::string>& names) const {
    listTree(hostPath(root_), "", names);
}

std::optional<Bytes> DirectorySource::read(const std::string& name) const {
    return readWholeFile(hostPath(root_) / hostPath(name));
}

void ShallowDirectorySource::list(std::vector<std::string>& names) const {
    const fs::path top = hostPath(root());
    std::error_code ignored;
    const std::vector<FolderEntry> entries = listHostFolder(top, ignored);
    appendFiles(entries, "", names);
    for (const FolderEntry& entry : entries) {
        // Only the name on disk is lowered, so `subFolders_` must hold lower-case names. A link to
        // a folder passes this test, unlike in listTree.
        if (entry.kind == Kind::kFile || std::ranges::count(subFolders_, asciiLower(entry.name)) == 0) continue;
        appendFiles(listHostFolder(top / hostPath(entry.name), ignored), entry.name + '/', names);
    }
}

}  // namespace kestrel::assets
