#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "assets/asset_source.h"

namespace kestrel::assets {

struct FolderEntry {
    /// A link to a file counts as a file.
    enum class Kind { kFile, kFolder, kLinkToFolder };

    std::string name;
    Kind kind = Kind::kFile;
};

/// The files and folders directly inside `folder`, in byte order of their names. On an error, those found before it.
std::vector<FolderEntry> listHostFolder(const std::filesystem::path& folder, std::error_code& error);

/// The games come from a file system that ignores case, so a tree may spell a name in any way.
std::filesystem::path childInAnyCase(const std::filesystem::path& folder, std::string_view name);

/// Every file below a folder, but for those behind a link to a folder or inside a ".svn".
class DirectorySource : public AssetSource {
public:
    explicit DirectorySource(std::string root) : root_(std::move(root)) {}

    void list(std::vector<std::string>& names) const override;
    std::optional<Bytes> read(const std::string& name) const override;

protected:
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

/// The files directly inside a folder, and directly inside some of its sub-folders, which match in any case.
class ShallowDirectorySource final : public DirectorySource {
public:
    ShallowDirectorySource(std::string root, std::vector<std::string> lowerCaseSubFolders)
        : DirectorySource(std::move(root)), subFolders_(std::move(lowerCaseSubFolders)) {}

    void list(std::vector<std::string>& names) const override;

private:
    std::vector<std::string> subFolders_;
};

}  // namespace kestrel::assets
