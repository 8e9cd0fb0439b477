#pragma once

#include <ctime>
#include <string>

namespace kestrel {

/// `when` in the local time zone, through strftime with `pattern`; empty when the time cannot be converted or the
/// text would pass 63 bytes.
std::string formatLocalTime(const char* pattern, std::time_t when);

}  // namespace kestrel
