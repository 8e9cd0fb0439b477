/*
 * Loads test sounds from the source tree, whatever folder the asked path names.
 */
#include "support/audio/test_sounds.h"

#include "base/files.h"
#include "support/base/project_paths.h"

namespace kestrel::test {

std::optional<Bytes> loadTestSound(const std::string& path) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is the
    // name.
    return readWholeFile(sourcePath("tests/support/audio/sounds/" + path.substr(path.rfind('/') + 1)));
}

}  // namespace kestrel::test
