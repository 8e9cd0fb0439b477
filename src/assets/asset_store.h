#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_source.h"
#include "base/bytes.h"

namespace kestrel::assets {

class XmlDocument;

/// Where a loader appends its messages. Every loader also takes null, and then drops them.
using ErrorList = std::vector<std::string>;

// NOLINTBEGIN(readability-identifier-naming): established names, kept as they are known.
enum class MountMode {
    Full,
    /// A quick look at a folder: its own files, four of its sub-folders and the directory of `assets.twp`.
    Probe,
};
// NOLINTEND(readability-identifier-naming)

struct IndexEntry {
    std::size_t source = 0;
    /// As the source spells it.
    std::string name;
};

/// A game's data as one tree that ignores case: loose files hide those of `assets.twp`, which hide those of the AUR
/// archives. "user:" and "::" paths reach past the tree, into the user folder and the host file system.
/// Nothing is cached and the const operations change nothing, so any number of threads may use them at once.
class AssetStore {
public:
    /// Mounts at once; a bad folder or archive sets `errorText`. Without a user folder no "user:" path resolves.
    explicit AssetStore(std::string root, std::string userFolder = {}, MountMode mode = MountMode::Full);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// The assets folder exactly as it was given.
    const std::string& root() const { return root_; }
    /// Empty after a good mount.
    const std::string& errorText() const { return errorText_; }
    std::size_t fileCount() const { return index_.size(); }

    const std::string& userFolder() const { return userFolder_; }
    /// Only before a second thread uses the store.
    void setUserFolder(std::string folder) { userFolder_ = std::move(folder); }

    std::optional<Bytes> read(std::string_view path) const;
    /// The bytes as they are: a byte-order mark stays.
    std::optional<std::string> readText(std::string_view path) const;

    /// Reads and parses plain XML or ZXML, and checks the root element's name unless `expectedRoot` is null.
    /// A failure appends one message that begins with the path.
    bool loadXml(std::string_view path, const char* expectedRoot, XmlDocument& document, ErrorList* errors) const;

    /// The file's canonical name, which for a mounted file is its source's own spelling.
    std::optional<std::string> resolve(std::string_view path) const;
    /// Tries the name alone, then with each extension (".png") appended.
    std::optional<std::string> resolveWithExtensions(std::string_view name,
                                                     const std::vector<std::string>& extensions) const;
    bool exists(std::string_view path) const { return resolve(path).has_value(); }

    /// The canonical names, folder included, of the mounted files directly inside `folder`, in the order of their
    /// normalised paths. The root cannot be listed.
    std::vector<std::string> listFolder(std::string_view folder) const;
    /// The same for all mounted files that end with `suffix` in any case.
    std::vector<std::string> listBySuffix(std::string_view suffix) const;

private:
    void mountArchive(MountMode mode);
    void mountAurArchives();
    void addSource(std::unique_ptr<AssetSource> source);

    /// The host file that a "user:" or "::" path names, when there is one.
    std::optional<std::string> resolveLocal(std::string_view path, std::string_view normalized) const;
    const IndexEntry* findEntry(std::string_view normalized) const;

    std::string root_;
    std::string userFolder_;
    std::string errorText_;
    std::vector<std::unique_ptr<AssetSource>> sources_;
    std::map<std::string, IndexEntry, std::less<>> index_;
};

}  // namespace kestrel::assets
