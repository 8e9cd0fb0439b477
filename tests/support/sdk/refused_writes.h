#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/paths.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {

/// The files of a folder and all below it, by relative path, with their contents.
inline std::map<std::string, std::string> filesIn(const TempFolder& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        const std::string name = utf8Path(entry.path().lexically_relative(folder.path()).generic_u8string());
        if (entry.is_regular_file()) found[name] = folder.read(name);
    }
    return found;
}

/// The next write of the file fails only when its bytes leave the buffer, as on a full disk: its temporary name leads
/// to the full device. False where there is no such device or no symbolic link.
inline bool fillDiskFor(const TempFolder& folder, std::string_view file) {
    std::error_code error;
    std::filesystem::create_symlink("/dev/full", folder.path(std::string(file) + ".tmp"), error);
    return !error && std::filesystem::exists("/dev/full");
}

/// Every later write of each file now in the folder fails when it opens, as in a read-only folder. Permissions would
/// not stop a process that runs as root, so each temporary name is taken by a folder.
inline void refuseWritesIn(const TempFolder& folder) {
    for (const auto& [name, content] : filesIn(folder)) {
        std::filesystem::create_directories(folder.path(name + ".tmp"));
    }
}

}  // namespace kestrel::test
