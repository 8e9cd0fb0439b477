#include <cstdlib>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "games/orv2/logo_spec.h"
#include "lua/auxiliary.h"
#include "lua/lua.h"
#include "lua/lua_state.h"
#include "script/lua_style.h"

using namespace kestrel;
using game::orv2::LogoSpec;

namespace {

/// The design that a stored logo text gives, as the second game's scripts read it back from a save: run, with no
/// globals to reach, and its table taken. Empty when the text raises an error or gives no table.
std::optional<LogoSpec> designOf(lua_State* L, std::string_view text) {
    const int top = lua_gettop(L);
    std::optional<LogoSpec> spec;
    if (luaL_loadbuffer(L, text.data(), text.size(), "=logo") == 0) {
        lua_newtable(L);
        lua_setfenv(L, -2);
        if (lua_pcall(L, 0, 1, 0) == 0 && lua_istable(L, -1)) {
            spec = game::orv2::logoFromTable(script::LuaStyle(L, -1, nullptr, script::LuaStyle::Fallback::kNone), "Co");
        }
    }
    lua_settop(L, top);
    return spec;
}

bool isInRange(const LogoSpec& spec) {
    for (const int value :
         {spec.graphicX, spec.graphicY, spec.graphicAlpha, spec.graphicScale, spec.graphicRotation, spec.textAlpha,
          spec.textHue, spec.textSaturation, spec.textValue, spec.textX, spec.textY}) {
        if (value < 0 || value > 1000) return false;
    }
    return spec.textSize >= 10 && spec.textSize <= 100 && spec.font >= 0 && spec.font < 9 && spec.textAlign >= 4 &&
           spec.textAlign <= 6 && spec.graphic.find('/') != std::string::npos;
}

/// Loops, calls and joins could make a text run for ever or fill the memory; a stored logo has none of them. With no
/// globals there is nothing to call, but a method of a string is reached through the string itself.
bool isBounded(std::string_view text) {
    for (const std::string_view word : {"while", "for", "repeat", "function", "(", ":", ".."}) {
        if (text.find(word) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

// Whatever a saved logo text holds, the design read from it is within every range, and the text written for that
// design reads back as the same design.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static script::LuaState lua;
    const std::string_view text = asText({data, size});
    if (!isBounded(text)) return 0;
    const std::optional<LogoSpec> spec = designOf(lua.L, text);
    if (!spec) return 0;
    if (!isInRange(*spec)) std::abort();
    const std::optional<LogoSpec> again = designOf(lua.L, game::orv2::logoToString(*spec));
    if (!again || *again != *spec) std::abort();
    return 0;
}
