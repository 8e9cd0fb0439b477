#pragma once

#include <cstdint>
#include <string>

namespace kestrel::script {
struct ScriptContext;
}

/// The report behind F10: all that someone needs who is told "the game hangs". `context` may be null.
namespace kestrel::app {

std::string diagnosticsText(script::ScriptContext* context, double nowMs, std::int64_t frameCount);

/// To standard output and the log file, between two lines that make it easy to cut out.
void writeDiagnostics(script::ScriptContext* context, double nowMs, std::int64_t frameCount);

}  // namespace kestrel::app
