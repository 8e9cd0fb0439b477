#pragma once

#include <cstdarg>
#include <string>

/// Has the compiler check a printf-style function's arguments; the positions count from 1, `this` included.
#if defined(_WIN32) && !defined(__clang__)
#define KESTREL_PRINTF(formatAt, argumentsAt) [[gnu::format(gnu_printf, formatAt, argumentsAt)]]
#else
#define KESTREL_PRINTF(formatAt, argumentsAt) [[gnu::format(printf, formatAt, argumentsAt)]]
#endif

namespace kestrel {

KESTREL_PRINTF(1, 2) std::string format(const char* pattern, ...);

namespace app {

/// Empty when the C library refuses the pattern.
KESTREL_PRINTF(1, 0) std::string formatString(const char* pattern, std::va_list arguments);

}  // namespace app
}  // namespace kestrel
