#pragma once

#include <string>

#include "script/script_context.h"

namespace kestrel::script {

/// A line of name, tab and count for each key: the most called first, equals by name.
std::string buildUnimplementedReport(const UnimplementedCounts& counts);
[[nodiscard]] bool writeUnimplementedReport(const UnimplementedCounts& counts, const std::string& path);

}  // namespace kestrel::script
