/*
 * Gives a test a folder of its own below the system's temporary one, and removes it with its
 * contents on destruction. The other methods resolve their names through `path`.
 */
#include "support/base/temp_folder.h"

#include <random>
#include <stdexcept>

#include "base/files.h"
#include "base/format.h"
#include "base/paths.h"

namespace kestrel::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device random;
    do {
        // `create_directory` returns false when the folder already exists, so a taken name leads
        // to another draw, while other failures throw.
        root_ = fs::temp_directory_path() / hostPath(format("quillory-é%08x", random()));
    } while (!fs::create_directory(root_));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code is used because an exception that leaves a destructor would
    // end the test program.
    fs::remove_all(root_, ignored);
}

fs::path TempFolder::path(std::string_view relative) const {
    // Appending an empty path would leave a separator at the end, so the root is returned as it
    // is.
    return relative.empty() ? root_ : root_ / hostPath(relative);
}

std::string TempFolder::utf8(std::string_view relative) const {
    return utf8Path(path(relative));
}

void TempFolder::write(std::string_view relative, ByteView bytes) const {
    fs::create_directories(path(relative).parent_path());
    if (!writeWholeFile(path(relative), bytes)) throw std::runtime_error("cannot write " + utf8(relative));
}

std::string TempFolder::read(std::string_view relative) const {
    const std::optional<Bytes> bytes = readWholeFile(path(relative));
    if (!bytes) throw std::runtime_error("cannot read " + utf8(relative));
    return std::string(asText(*bytes));
}

}  // namespace kestrel::test
