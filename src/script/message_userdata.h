#pragma once

struct lua_State;

namespace kestrel::ui {
struct Message;
}

/// A window message as scripts hold it: a userdata with the read-only fields `type` and `name`.
namespace kestrel::script {

/// Must come before the other two.
void registerMessageType(lua_State* L);

/// Pushes a copy.
void pushMessage(lua_State* L, const ui::Message& message);

/// Null for any other value. Valid while the value stays on the stack.
const ui::Message* toMessage(lua_State* L, int index);

}  // namespace kestrel::script
