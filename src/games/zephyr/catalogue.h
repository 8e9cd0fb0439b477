#pragma once

#include <span>

#include "script/native_stub.h"

namespace kestrel::games::zephyr {

/// The natives that the spin-off's scripts call. The prelude defines some of the names again, in Lua.
std::span<const script::NativeStub> nativeCatalogue();

}  // namespace kestrel::games::zephyr
