/*
 * Wraps a copy of a window message in a userdata that Lua owns and collects. A userdata is
 * recognised by comparing its metatable with the one in the registry, and field reads, finalising
 * and C++ access all go through that check.
 */
#include "script/message_userdata.h"

#include <new>
#include <optional>

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "ui/message.h"

namespace kestrel::script {
namespace {

constexpr const char* kMetatableName = "kestrel.Message";

/// Empty once it is finalised. A script can reach `__gc` and call it at any time, and more than once.
using MessageBlock = std::optional<ui::Message>;

void pushMetatable(lua_State* L) {
    lua_pushstring(L, kMetatableName);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// The index is used only before anything is pushed, so a negative one works too. Without a
// registered metatable the comparison is with nil, and the answer is null.
MessageBlock* toBlock(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    auto* block = static_cast<MessageBlock*>(lua_touserdata(L, index));
    const StackGuard guard(L);
    if (!lua_getmetatable(L, index)) return nullptr;
    pushMetatable(L);
    return lua_rawequal(L, -1, -2) ? block : nullptr;
}

int messageIndex(lua_State* L) {
    const ui::Message* message = toMessage(L, 1);
    const std::string_view key = toStringView(L, 2);
    if (message && key == "type") {
        lua_pushnumber(L, message->type);
    } else if (message && key == "name") {
        pushString(L, message->name);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int messageGc(lua_State* L) {
    // This destroys the message but leaves an empty optional, which a later call or field read can
    // still examine.
    if (MessageBlock* block = toBlock(L, 1)) block->reset();
    return 0;
}

constexpr luaL_reg kMetamethods[] = {{"__index", messageIndex}, {"__gc", messageGc}, {nullptr, nullptr}};

}  // namespace

void registerMessageType(lua_State* L) {
    luaL_newmetatable(L, kMetatableName);
    // With a null library name the functions go into the table on top, here the metatable.
    luaL_openlib(L, nullptr, kMetamethods, 0);
    lua_pop(L, 1);
}

void pushMessage(lua_State* L, const ui::Message& message) {
    // The block is constructed empty and gets its metatable before the message is copied in.
    // `__gc` thus finds a valid optional even if the copy throws.
    auto* block = new (lua_newuserdata(L, sizeof(MessageBlock))) MessageBlock();
    pushMetatable(L);
    lua_setmetatable(L, -2);
    *block = message;
}

const ui::Message* toMessage(lua_State* L, int index) {
    const MessageBlock* block = toBlock(L, index);
    return block && *block ? &**block : nullptr;
}

}  // namespace kestrel::script
