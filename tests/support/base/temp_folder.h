#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrel::test {

/// A new folder that is removed with its contents. Its name is not ASCII, so every user also tests such paths.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path(std::string_view relative = {}) const;
    std::string utf8(std::string_view relative = {}) const;

    /// Creates the folders on the way. `write` and `read` throw on failure.
    void write(std::string_view relative, ByteView bytes) const;
    void write(std::string_view relative, std::string_view text) const { write(relative, asBytes(text)); }
    std::string read(std::string_view relative) const;
    bool has(std::string_view relative) const { return std::filesystem::exists(path(relative)); }

private:
    std::filesystem::path root_;
};

}  // namespace kestrel::test
