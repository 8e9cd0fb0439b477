#pragma once

#include <span>

#include "script/native_stub.h"

namespace kestrel::games::orv1 {

/// What the first game calls beyond the third game's natives. Registered after those, so an entry replaces a real one.
std::span<const script::NativeStub> nativeCatalogue();

/// This game's own names for natives of the engine.
std::span<const script::NativeAlias> nativeAliases();

}  // namespace kestrel::games::orv1
