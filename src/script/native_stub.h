#pragma once

#include <string_view>

namespace kestrel::script {

/// What a stub answers.
enum class StubResult { kNothing, kNil, kEmptyString, kZero, kFalse, kNewTable };

/// A native that a game's scripts call. Until something real is registered under its name, a stub answers and counts.
struct NativeStub {
    std::string_view name;
    StubResult resultKind = StubResult::kNothing;
    /// The arguments, as far as they are known. For readers only.
    std::string_view signature;
};

struct NativeAlias {
    std::string_view alias;
    std::string_view target;
};

}  // namespace kestrel::script
