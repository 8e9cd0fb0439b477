/*
 * Loads the input as level 12, with fixbugs on and then off, and checks that the flags of the
 * result agree with each other and with the filled spec. The order repair is then called by itself
 * and its flag compared with the text it returns.
 */
#include <cstdlib>

#include "games/zephyr/level/level_spec.h"

namespace {

using namespace kestrel;
using namespace kestrel::games::zephyr;

void check(ByteView bytes, bool fixbugs) {
    LevelSpec spec;
    const LevelLoadResult result = loadLevelSpec(12, bytes, fixbugs, spec);
    // Both must hold after a failed load too, since the result has not been looked at yet.
    if (spec.level != 12 || !spec.prelevelPending) std::abort();
    if (!result.loaded && (!spec.customers.empty() || !spec.name.empty() || result.error.empty())) std::abort();
    if (result.partial && (!result.loaded || result.error.empty() || result.orderRepaired)) std::abort();
    // A repaired text that parsed may still have another root.
    if (result.orderRepaired && (!fixbugs || result.partial || (result.loaded && !result.error.empty()))) std::abort();
    if (result.truffleFixed && !fixbugs) std::abort();
    for (const auto& customer : spec.customers) {
        for (const OrderSpec& order : customer->orders) {
            if (order.extra == 0 && (order.layers < 1 || order.layers > 3)) std::abort();
            // An order with an extra has -1 for its layers; without one it has 1 to 3.
            if (order.extra != 0 && order.layers != -1) std::abort();
            if (order.layerOption[0] != -2) std::abort();
        }
    }
}

}  // namespace

// The loader must never fail loudly, and its result record must agree with what it filled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes(data, size);
    check(bytes, true);
    check(bytes, false);

    bool inserted = false;
    const std::string repaired = repairUnclosedOrder(asText(bytes), &inserted);
    // An insertion must make the text longer; without one it must come back unchanged.
    if (inserted ? repaired.size() <= size : repaired != asText(bytes)) std::abort();
    return 0;
}
