/*
 * Connects the global functions that a sheet's Lua code calls to its `SpriteScript` and, through
 * it, to the sprite. Each function is a closure whose one upvalue points at the script or at an
 * added callback. Natives that change the sprite fetch the script through `liveScriptOf`, which
 * raises an error once a stop is pending; the others use `scriptOf` and still work then. Waiting
 * and ending are recorded in the script's flags for `resume` to evaluate.
 */
#include <exception>
#include <utility>

#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "gfx/sprite_sheet_cache.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "sdk/sprite/script_target.h"
#include "sdk/sprite/sprite_script.h"

namespace kestrel::sdk {
namespace {

int intArgument(lua_State* L, int index) {
    // A missing or non-numeric argument reads as 0.
    return saturate(lua_tonumber(L, index));
}

int depthArgument(lua_State* L, int index) {
    return lua_isnumber(L, index) ? intArgument(L, index) : kWholeSubtree;
}

template <typename T>
T& upvalue(lua_State* L) {
    // The cast is unchecked: `T` must be the type whose address `setNative` was given.
    return *static_cast<T*>(lua_touserdata(L, lua_upvalueindex(1)));
}

void setNative(lua_State* L, const char* name, lua_CFunction function, void* target) {
    // Lua does not own light userdata, so the target has to outlive the closure and stay at its
    // address.
    lua_pushlightuserdata(L, target);
    lua_pushcclosure(L, function, 1);
    lua_setglobal(L, name);
}

int invokeCallback(lua_State* L) {
    try {
        return upvalue<SpriteScript::Callback>(L)(L);
    } catch (const std::exception& failure) {
        lua_pushstring(L, failure.what());
    }
    // Raised outside the handler, because `lua_error` may leave by a long jump and skip the
    // clean-up of the caught exception. The message has already been copied to the Lua stack.
    lua_error(L);
}

}  // namespace

struct SpriteScript::Natives {
    static SpriteScript& scriptOf(lua_State* L) { return upvalue<SpriteScript>(L); }

    /// For the natives that change the sprite: an animation that was stopped must not, and unwinds instead.
    static SpriteScript& liveScriptOf(lua_State* L) {
        SpriteScript& self = scriptOf(L);
        if (!self.stopRequested_) return self;
        lua_pushstring(L, "stopped");
        lua_error(L);
    }

    static int waitLuaNextFrame(lua_State* L) {
        SpriteScript& self = liveScriptOf(L);
        // Waits are whole milliseconds, like every number that a native takes but the opacity.
        self.wakeTime_ = lua_isnumber(L, 1) ? self.now_ + intArgument(L, 1) : kNoTimer;
        // The sheet's top-level code runs on the main state, where there is no animation to
        // suspend; the call returns at once.
        if (L != self.thread_) return 0;
        // Inside a protected call the yield raises an error instead, and must not count.
        const int results = lua_yield(L, 0);
        self.yielded_ = true;
        // The yield takes effect when its result is returned from the native.
        return results;
    }

    static int setCurrentFrame(lua_State* L) {
        ScriptTarget& owner = liveScriptOf(L).owner_;
        const double index = lua_tonumber(L, 1);
        const double frameCount = owner.sheet() ? static_cast<double>(owner.sheet()->frames.size()) : 0;
        // Frame -1 shows the sprite's own texture.
        if (index > -2 && index < frameCount) owner.setCurrentFrame(saturate(index));
        return 0;
    }

    static int setAlpha(lua_State* L) {
        liveScriptOf(L).owner_.setAlpha(static_cast<float>(lua_tonumber(L, 1)));
        return 0;
    }

    static int load(lua_State* L) {
        SpriteScript& self = liveScriptOf(L);
        auto sheet = self.env_.sheets->loadSheet(script::toStringView(L, 1), script::toStringView(L, 2),
                                                 script::toStringView(L, 3));
        // Noted before the move, which empties `sheet`.
        const bool loaded = sheet != nullptr;
        if (loaded) self.owner_.setSheet(std::move(sheet));
        lua_pushboolean(L, loaded);
        return 1;
    }

    static int getScript(lua_State* L) {
        const gfx::SpriteSheet* sheet = scriptOf(L).owner_.sheet();
        script::pushString(L, sheet ? std::string_view(sheet->script) : "");
        return 1;
    }

    static int pause(lua_State* L) {
        SpriteScript& self = liveScriptOf(L);
        // `now_` is the time of the latest `start` or `update`. For a `Sprite` this also reaches
        // the calling script, whose next wait overrides it.
        self.owner_.pause(lua_toboolean(L, 1) != 0, depthArgument(L, 2), self.now_);
        return 0;
    }

    static int isPlaying(lua_State* L) {
        // A `Sprite` counts its own script, so a running animation that asks gets true unless it
        // has called `Die`.
        lua_pushboolean(L, scriptOf(L).owner_.isPlaying(depthArgument(L, 1)));
        return 1;
    }

    static int die(lua_State* L) {
        // Does not unwind: the code after the call runs on to its next wait or its end, and
        // `update` no longer resumes it.
        scriptOf(L).finished_ = true;
        return 0;
    }

    static int removeSprite(lua_State* L) {
        liveScriptOf(L).owner_.removeSprite();
        return 0;
    }

    static int setLayer(lua_State* L) {
        liveScriptOf(L).owner_.setLayer(intArgument(L, 1));
        return 0;
    }

    /// The upper bound is never drawn.
    static int random(lua_State* L) {
        SpriteScript& self = scriptOf(L);
        const int low = intArgument(L, 1);
        const int high = intArgument(L, 2);
        // Logged once per script. Equal bounds are not reported and return the low one.
        if (high < low && !std::exchange(self.randomWarned_, true)) {
            self.env_.logger->log(
                format("[sprite-lua] Random(%d, %d): the range is empty; returning the low bound", low, high));
        }
        // Random(1, 4) draws from 1 to 3. As `high` exceeds `low` here, `high - 1` cannot
        // overflow.
        lua_pushnumber(L, low < high ? script::randomInt(self.env_.generators->sprites(), low, high - 1) : low);
        return 1;
    }

    static int debugOut(lua_State* L) {
        std::string line = "[sprite-lua]";
        for (int i = 1; i <= lua_gettop(L); ++i) {
            // Strings and numbers are printed; nil, booleans and tables are skipped.
            if (lua_isstring(L, i)) line.append(" ").append(script::toStringView(L, i));
        }
        scriptOf(L).env_.logger->log(line);
        return 0;
    }
};

void SpriteScript::registerNatives() {
    static constexpr luaL_reg kNatives[] = {
        {"WaitLuaNextFrame", Natives::waitLuaNextFrame},
        {"SetCurrentFrame", Natives::setCurrentFrame},
        {"SetAlpha", Natives::setAlpha},
        {"Load", Natives::load},
        {"GetScript", Natives::getScript},
        {"Pause", Natives::pause},
        {"IsPlaying", Natives::isPlaying},
        {"Die", Natives::die},
        {"RemoveSprite", Natives::removeSprite},
        {"SetLayer", Natives::setLayer},
        {"Random", Natives::random},
        {"_ALERT", Natives::debugOut},
        {"DebugOut", Natives::debugOut},
    };
    for (const luaL_reg& native : kNatives) setNative(state_.get(), native.name, native.func, this);
    // Set after the built-in natives, so an added callback of the same name replaces one. The
    // address is that of the list element, which stays put when others are added.
    for (auto& [name, function] : callbacks_) setNative(state_.get(), name.c_str(), invokeCallback, &function);
}

}  // namespace kestrel::sdk
