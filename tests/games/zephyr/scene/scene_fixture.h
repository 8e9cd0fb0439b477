#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../sprites/sprite_fixture.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/style_chain.h"
#include "lua/helpers.h"
#include "script/lua_style.h"

namespace kestrel::games::zephyr::test {

/// Scene objects over the sprite fixture, read from Lua tables written in the test.
class SceneFixture : public SpriteFixture {
public:
    /// Calls `read` with a chain over the table that `table` evaluates to, and checks that the stack is as it was.
    void withChain(const std::string& table, const std::function<void(const StyleChain&)>& read) {
        const int top = lua_gettop(L);
        ASSERT_EQ(script::tryRun(L, "return " + table, "=object", 1), std::nullopt);
        {
            const script::LuaStyle style(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
            const ChainLevel level(style, nullptr);
            read(level.chain());
        }
        lua_settop(L, top + 1);
        lua_settop(L, top);
        EXPECT_EQ(lua_gettop(L), top);
    }

    /// An object loaded and finished from the table.
    std::shared_ptr<VObject> object(const std::string& table, const std::string& objectName = {}) {
        std::shared_ptr<VObject> made = makeObject(context, objectName, {});
        withChain(table, [&](const StyleChain& chain) { made->loadFromTable(chain); });
        made->finishLoad();
        return made;
    }
};

}  // namespace kestrel::games::zephyr::test
