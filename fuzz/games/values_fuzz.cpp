#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/numbers.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"

using namespace kestrel::games::zephyr;

namespace {

/// A reading of a value whose limits are in order lies within them: in double precision within the limits as they
/// stand, in single precision within the limits narrowed to it.
void checkWithin(const ManagedValue& value, double reading) {
    if (value.min > value.max || std::isnan(reading)) return;
    if (reading < value.min || reading > value.max) std::abort();
}

void checkWithin(const ManagedValue& value, float reading) {
    const float min = kestrel::narrowToFloat(value.min);
    const float max = kestrel::narrowToFloat(value.max);
    if (min > max || std::isnan(reading)) return;
    if (reading < min || reading > max) std::abort();
}

}  // namespace

// Whatever values.xml holds, every reading of a declared value stays within its limits, however its modifiers name
// one another, and reading the kept text again gives the same names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgressStore progress;
    ManagedValueStore values(progress);
    values.loadText(std::string(kestrel::asText({data, size})));
    std::vector<std::string> names;
    for (const auto& [name, value] : values.entries()) names.push_back(name);

    for (const std::string& name : names) {
        const ManagedValue value = *values.find(name);
        checkWithin(value, values.getReal(name, 0));
        checkWithin(value, values.getScaled(name, 3, true));
        checkWithin(value, values.getOffset(name, -7, true));
        values.getInt(name, 0);
        values.getUint(name, 0);
        values.add(name, 1e308, 0, false);
        checkWithin(value, values.getReal(name, 0));
        values.set(name, -1e308, false);
        checkWithin(value, values.getReal(name, 0));
    }
    values.loadXml();
    std::vector<std::string> again;
    for (const auto& [name, value] : values.entries()) again.push_back(name);
    if (again != names) std::abort();
    return 0;
}
