#pragma once

#include <span>

#include "script/native_stub.h"

namespace kestrel::games::orv3 {

/// The natives that the third game's scripts call. The first and second games start from them too.
std::span<const script::NativeStub> nativeCatalogue();

}  // namespace kestrel::games::orv3
