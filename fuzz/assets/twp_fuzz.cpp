/*
 * Opens the same bytes as an archive from memory and from a file, and aborts when the two differ
 * in error text, in success or in what a listed name holds.
 */
#include <cstdlib>

#include "assets/twp_source.h"
#include "support/base/temp_folder.h"

// The two ways to open an archive must agree on every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    static const test::TempFolder kFolder;
    kFolder.write("assets.twp", ByteView(data, size));

    std::string memoryError;
    std::string fileError;
    const auto inMemory = assets::TwpSource::fromBytes(Bytes(data, data + size), memoryError);
    const auto fileBacked = assets::TwpSource::openFileBacked(kFolder.path("assets.twp"), fileError);
    // Success must come with an empty message and failure with a non-empty one.
    if (memoryError != fileError || !inMemory != !fileBacked || !inMemory == memoryError.empty()) std::abort();
    if (!inMemory) return 0;

    std::vector<std::string> names;
    inMemory->list(names);
    for (const std::string& name : names) {
        const std::optional<Bytes> content = inMemory->read(name);
        // A listed name has to be readable, so two refusals that agree still abort.
        if (!content || content != fileBacked->read(name)) std::abort();
    }
    return 0;
}
