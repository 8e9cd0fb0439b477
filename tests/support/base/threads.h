#pragma once

#include <cstddef>
#include <optional>

namespace kestrel::test {

/// The threads of this process, where the system lists them: nothing on Windows.
std::optional<std::size_t> threadCount();

/// The same, once two looks 2 ms apart agree on it: a thread that was joined just before can stay listed for a
/// moment.
std::optional<std::size_t> settledThreadCount();

/// The same, once it is `wanted` or after two seconds.
std::optional<std::size_t> threadCountOnceItIs(std::optional<std::size_t> wanted);

}  // namespace kestrel::test
