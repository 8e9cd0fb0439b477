/*
 * Turns relative paths into absolute ones below the source or build folder, both of which come in
 * as macros.
 */
#include "support/base/project_paths.h"

#include "base/paths.h"

namespace kestrel::test {

std::filesystem::path sourcePath(std::string_view relative) {
    return std::filesystem::absolute(hostPath(QUILLORY_SOURCE_DIR) / hostPath(relative));
}

std::filesystem::path buildPath(std::string_view relative) {
    return std::filesystem::absolute(hostPath(QUILLORY_BINARY_DIR) / hostPath(relative));
}

std::filesystem::path programPath() {
    // Adjacent literals join at compile time, so the suffix macro must be a string literal.
    return buildPath("quillory" QUILLORY_EXECUTABLE_SUFFIX);
}

}  // namespace kestrel::test
