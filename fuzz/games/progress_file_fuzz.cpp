#include <cstdlib>

#include "base/bytes.h"
#include "games/zephyr/rules/progress_store.h"

using namespace kestrel::games::zephyr;

// Whatever a progress file holds, its entries have keys that the store would take, and they come back the same from
// the text that the store writes for them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries = ProgressStore::parse(kestrel::asText({data, size}));
    ProgressStore store;
    for (const auto& [key, value] : entries) {
        if (key.empty() || key.find('=') != std::string::npos) std::abort();
        store.setString(key, value);
    }
    if (store.entries() != entries) std::abort();
    if (ProgressStore::parse(ProgressStore::serialize(entries)) != entries) std::abort();
    return 0;
}
