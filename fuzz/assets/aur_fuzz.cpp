/*
 * Opens the fuzzer's bytes as a sound archive and reads every entry, aborting on a broken promise.
 */
#include <cstdlib>

#include "assets/aur_source.h"
#include "support/base/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    // Static, so all runs overwrite one file.
    static const test::TempFolder kFolder;
    kFolder.write("sounds.aur", ByteView(data, size));

    std::string error;
    const auto archive = assets::AurSource::open(kFolder.path("sounds.aur"), error);
    // Either an archive or an error must come back, never both or neither.
    if (!archive == error.empty()) std::abort();
    if (!archive) return 0;

    std::vector<std::string> names;
    archive->list(names);
    for (const std::string& name : names) {
        const std::optional<Bytes> sound = archive->read(name);
        if (!sound || !asText(*sound).starts_with("OggS")) std::abort();
    }
    return 0;
}
