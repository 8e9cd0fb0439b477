/*
 * Sets two kinds of scene work beside a smaller job on the same data: loading a tree of objects
 * from a Lua table beside one walk of that table, and refitting a shrinking text beside a single
 * layout. The fixtures, the table and the widget are made once, outside the timed work. Neither
 * comparison passes a maximum ratio, so the rows are for reading and cannot fail the run.
 */
#include <functional>
#include <memory>
#include <string>

#include "bench/support/bench.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/widgets/text_widgets.h"
#include "gfx/text/layout.h"
#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/map_style.h"

namespace kestrel::bench {
namespace {

/// Three levels of eight children, each with an asset of two states and a text.
constexpr const char* kNestedTable = R"(
    local function level(depth)
        local entry = {x = depth, layer = depth, tint = {0.5}, scale = {2},
                       assets = {shell = {{file = 'a.png', anim = false}, {state = 'on', file = 'b.png', anim = false}}},
                       text = {caption = {label = '#Hi', w = 40, h = 20}}}
        if depth < 3 then
            entry.children = {}
            for i = 1, 8 do entry.children['c' .. i] = level(depth + 1) end
        end
        return entry
    end
    return level(0)
)";

/// Every nested table and every value of the table, read once through the same styles: the least any load does.
void walk(const ui::Style& table, int& values) {
    table.forEachEntry([&](const std::string&, const ui::Style* child, const std::optional<std::string>& text) {
        if (child) walk(*child, values);
        if (text) ++values;
    });
}

void measureObjectLoad() {
    test::ScriptFixture scene;
    scene.assets.write("a.png", test::solidPng(8, 8, test::kOpaqueWhite));
    scene.assets.write("b.png", test::solidPng(8, 8, test::kOpaqueWhite));
    lua_State* L = scene.L;
    // A true result means that the chunk failed. Otherwise the one value asked for lies on top of
    // the stack, where lua_gettop finds it on the next line.
    if (script::tryRun(L, kNestedTable, "=bench", 1)) return;
    const script::LuaStyle table(L, lua_gettop(L), &scene.context.lua, script::LuaStyle::Fallback::kNone);
    int values = 0;
    // The root, its 8 children, their 64 and the 512 below those make 585.
    compare(
        "zephyr, loading 585 nested scene objects: load / one walk of their tables",
        [&] {
            // The level and the object live only inside the call, so each call loads a new object
            // and its time includes taking the old one down.
            const games::zephyr::ChainLevel level(table, nullptr);
            const auto object = games::zephyr::makeObject(scene.context, {}, {});
            object->loadFromTable(level.chain());
            object->finishLoad();
        },
        [&] { walk(table, values); });
}

void measureShrinkRefit() {
    test::ScriptFixture scene;
    auto& text = dynamic_cast<games::zephyr::RShrinkText&>(
        scene.build(std::make_unique<games::zephyr::RShrinkText>(scene.manager),
                    ui::MapStyle{{"w", 200}, {"h", 40}, {"font", ui::MapStyle::Numbers{0, 40}}}));
    const std::string label = "#A label that has to shrink a good way to fit";
    // The widget may already have shrunk its text, so the copied style is set back to 40, the size
    // in the font entry above.
    gfx::text::TextStyle style = text.textStyle();
    style.size = 40;
    compare(
        "zephyr, refitting a shrinking text from size 40: refit / one layout", [&] { text.setLabel(label); },
        [&] { gfx::text::layoutText(label.substr(1), style, 200, 40); });
}

const Registration objects(measureObjectLoad);
const Registration shrink(measureShrinkRefit);

}  // namespace
}  // namespace kestrel::bench
