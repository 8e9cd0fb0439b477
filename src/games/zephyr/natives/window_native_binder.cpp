#include "games/zephyr/natives/window_native_binder.h"

#include <map>
#include <utility>

#include "lua/lua.h"
#include "script/stack_access.h"

namespace kestrel::games::zephyr {
namespace {

using OwnerKey = std::pair<lua_State*, std::string>;

/// Which binder put each global in place, for every Lua state of the process. Windows unbind when they are
/// destroyed, which is before their Lua state closes, so no entry outlives its state.
std::map<OwnerKey, const WindowNativeBinder*>& owners() {
    static std::map<OwnerKey, const WindowNativeBinder*> table;
    return table;
}

}  // namespace

WindowNativeBinder::WindowNativeBinder(script::ScriptContext& context) : context_(context), lua_(context.luaThread()) {}

WindowNativeBinder::~WindowNativeBinder() {
    unbindAll();
}

void WindowNativeBinder::bind(const script::Native& native, unsigned windowId) {
    names_.emplace_back(native.name);
    owners().insert_or_assign(OwnerKey(lua_, native.name), this);
    script::registerBoundNative(lua_, context_, native, windowId);
}

void WindowNativeBinder::unbindAll() noexcept {
    for (const std::string& name : names_) {
        const auto owner = owners().find(OwnerKey(lua_, name));
        if (owner == owners().end() || owner->second != this) continue;
        owners().erase(owner);
        lua_pushnil(lua_);
        script::popIntoGlobal(lua_, name);
    }
    names_.clear();
}

}  // namespace kestrel::games::zephyr
