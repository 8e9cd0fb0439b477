#pragma once

#include <span>

#include "script/native_stub.h"

namespace kestrel::games::orv2 {

/// What the second game calls beyond the third game's natives.
std::span<const script::NativeStub> nativeCatalogue();

/// This game's own names for natives of the engine.
std::span<const script::NativeAlias> nativeAliases();

}  // namespace kestrel::games::orv2
