#pragma once

#include <string_view>

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// Hands Lua statements to the Main coroutine: they are wrapped in a function and appended to `gCommandQueue`, which
/// the scripts' message wait works through. Text that does not compile is logged and queues nothing.
void queueLuaCommand(script::ScriptContext& context, std::string_view text);

}  // namespace kestrel::games::zephyr
