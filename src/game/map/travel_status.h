#pragma once

#include <string>

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// Appends the diagnostics lines that tell why a game seems stuck: the scripts' busy flags and the travel's state.
void describeTravelStatus(script::ScriptContext& context, std::string& out);

}  // namespace kestrel::game
