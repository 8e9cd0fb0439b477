/*
 * Reads Lua tables through LuaStyle and LuaValue and checks which conversions and fallbacks apply.
 * The style tests build a table from Lua source, wrap its stack slot in a LuaStyle for a callback,
 * and check the stack afterwards. A key that a style lacks may be answered by the chain that
 * starts at the global gCurrentDefaultStyle, so tests that need the chain set that global first.
 * The value tests at the end work on handles taken from the context and index, extend or pass them
 * to calls.
 */
#include "script/lua_style.h"

#include "lua/helpers.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

using script::LuaStyle;
using script::LuaValue;
using Numbers = std::vector<double>;

class Styles : public ScriptTest {
protected:
    /// Also checks that `read` leaves the stack as it was.
    void withStyle(const std::string& table, const std::function<void(const LuaStyle&)>& read) {
        // The chunk leaves its one result on the stack, so index -1 is the table. A failed
        // assertion returns from this helper alone, and the calling test goes on.
        ASSERT_EQ(script::tryRun(L, "return " + table, "=style", 1), std::nullopt);
        read(LuaStyle(L, -1, &context.lua));
        EXPECT_EQ(lua_gettop(L), 1);
        // Empties the stack so that a second call in the same test again finds its table at slot
        // 1.
        lua_settop(L, 0);
    }
};

TEST_F(Styles, ConvertSingleValues) {
    // The doubled backslash leaves the escape to Lua, so `word` is three bytes with a zero in the
    // middle.
    withStyle("{n = 2.5, digits = '12', word = 'a\\0b', zero = 0, off = false, f = next}", [](const LuaStyle& style) {
        EXPECT_EQ(style.number("digits"), 12);
        EXPECT_EQ(style.number("word"), std::nullopt);
        EXPECT_EQ(style.string("n"), "2.5");
        EXPECT_EQ(style.string("word"), std::string("a\0b", 3));
        EXPECT_EQ(style.string("off"), std::nullopt);
        EXPECT_EQ(style.boolean("n"), true);
        // These keys exist and give false, even the string and the function, while an absent key
        // gives no value.
        for (const char* key : {"zero", "off", "word", "f"}) EXPECT_EQ(style.boolean(key), false) << key;
        EXPECT_EQ(style.boolean("absent"), std::nullopt);
        EXPECT_TRUE(style.function("f"));
        EXPECT_FALSE(style.function("n"));
    });
}

TEST_F(Styles, ListsTakeOnlyElementsOfTheirOwnType) {
    withStyle("{7, 'x', list = {1, '2', 3}, font = {'f', 20, {0.5}}, word = 'a'}", [](const LuaStyle& style) {
        // The arguments are a count and a filler. The string '2' is not converted here, unlike in
        // number(), so slot 2 gets -1, and so does the missing slot 4.
        EXPECT_EQ(style.numbers("list", 4, -1), (Numbers{1, -1, 3, -1}));
        EXPECT_EQ(style.strings("list", 2), (Lines{"", "2"}));
        EXPECT_EQ(style.numbers("word", 1, 0), std::nullopt);
        // Reading one element does convert: the number 20 comes back as text, where strings()
        // would leave such an element empty.
        EXPECT_EQ(style.indexedString("font", 2), "20");
        EXPECT_EQ(style.indexedString("word", 1), std::nullopt);
        // Element 3 is {0.5}; the second of the two wanted numbers is filled with 1. Without an
        // element 4 there is no list to fill, so the next result is empty.
        EXPECT_EQ(style.indexedNumbers("font", 3, 2, 1), (Numbers{0.5, 1}));
        EXPECT_EQ(style.indexedNumbers("font", 4, 2, 1), std::nullopt);
        EXPECT_EQ(style.size(), 2);
        EXPECT_EQ(style.numberAt(1), 7);
        EXPECT_EQ(style.stringAt(2), "x");
        EXPECT_EQ(style.childAt(1), nullptr);
    });
}

TEST_F(Styles, DoNotBelieveAnAbsurdListSize) {
    // A field `n` overrides the two elements really present. A huge `n` has to be cut down, or a
    // loop up to size() would hardly end.
    withStyle("{1, 2, n = 5000}", [](const LuaStyle& style) { EXPECT_EQ(style.size(), 5000); });
    withStyle("{1, 2, n = 1e300}", [](const LuaStyle& style) { EXPECT_LT(style.size(), 100000); });
}

TEST_F(Styles, FallBackOnTheDefaultStyleChainAlone) {
    // `a` is found in the default style before its parent is asked, so it is 2 and not 3; `b`
    // comes from the parent. The style's own `parent` is not followed, which is why its b = 0 and
    // own = 1 stay unseen.
    run("gCurrentDefaultStyle = {a = 2, off = true, parent = {a = 3, b = 4, nested = {{c = 5}}}}");
    withStyle("{off = false, parent = {b = 0, own = 1}}", [&](const LuaStyle& style) {
        EXPECT_EQ(style.number("a"), 2);
        EXPECT_EQ(style.number("b"), 4);
        EXPECT_EQ(style.boolean("off"), false);
        EXPECT_EQ(style.number("own"), std::nullopt);
        EXPECT_EQ(LuaStyle(L, 1, nullptr, LuaStyle::Fallback::kNone).number("a"), std::nullopt);

        // The child itself is found through the default chain, but its own lookups do not use that
        // chain: `a` is absent there.
        const auto child = style.child("nested");
        const auto grandchild = child->childAt(1);
        EXPECT_EQ(child->number("a"), std::nullopt);
        EXPECT_EQ(grandchild->number("c"), 5);
    });
}

TEST_F(Styles, AgreeWithGetTagOnWhereAChainEnds) {
    start();
    // Builds a ring: 65 tables holding key1 to key65, then an empty one whose parent is the first.
    // The search gives up after 64 tables, so key64 is found and key65 is not, and the ring cannot
    // hang it.
    run(R"(local style = {}
           gCurrentDefaultStyle = style
           for i = 1, 65 do style['key' .. i], style.parent = i, {} style = style.parent end
           style.parent = gCurrentDefaultStyle)");
    withStyle("{}", [](const LuaStyle& style) {
        EXPECT_EQ(style.number("key64"), 64);
        EXPECT_EQ(style.number("key65"), std::nullopt);
    });
    // GetTag stops at the same depth but treats an own false as absent and goes on to the default,
    // whereas LuaStyle lets an own false stand.
    EXPECT_EQ(eval("GetTag({}, 'key64'), GetTag({}, 'key65'), GetTag({key1 = false}, 'key1')"), "64, nil, 1");
}

TEST_F(Styles, UseMetamethodsAndSwallowTheirErrors) {
    run("gCurrentDefaultStyle = {b = 2}");
    // The __index function answers `a` and raises for other keys. The error for `b` counts as
    // absence, so the default's 2 is used.
    withStyle("setmetatable({}, {__index = function(_, key) return key == 'a' and 1 or error('no') end})",
              [](const LuaStyle& style) {
                  EXPECT_EQ(style.number("a"), 1);
                  EXPECT_EQ(style.number("b"), 2);
                  EXPECT_EQ(style.numberAt(1), std::nullopt);
              });
}

TEST_F(Styles, TraverseInTheOrderOfNext) {
    // keys() joins the string keys in the order of pairs, limited to one value type if `kind` is
    // given. The order of a hash is not fixed, so the test compares against this instead of a
    // literal.
    run(R"(t = {{v = 1}, 5, one = 1, two = 2, text = '3', flag = true, sub = {v = 2}}
           function keys(kind) local s = ''
               for k, v in pairs(t) do if type(k) == 'string' and type(v) == (kind or type(v)) then s = s .. k end end
               return s
           end)");
    withStyle("t", [&](const LuaStyle& style) {
        std::string order;
        std::map<std::string, std::string> entries;
        style.forEachEntry([&](const std::string& key, const ui::Style* table, const std::optional<std::string>& text) {
            order += key;
            // A table arrives as `table`, a string or number as `text`, and the boolean as
            // neither, hence "none".
            entries[key] = table ? "v=" + table->string("v").value() : text.value_or("none");
        });
        EXPECT_EQ(order, eval("keys()"));
        const decltype(entries) expected{{"one", "1"}, {"two", "2"}, {"text", "3"}, {"flag", "none"}, {"sub", "v=2"}};
        EXPECT_EQ(entries, expected);

        order.clear();
        style.forEachNumber([&](const std::string& key, double /*value*/) { order += key; });
        EXPECT_EQ(order, eval("keys('number')"));

        Numbers children;
        // Unlike the two loops above, this one includes the positional {v = 1}; the plain 5 is
        // skipped.
        style.forEachChild([&](const ui::Style& child) { children.push_back(child.number("v").value()); });
        EXPECT_EQ(children, (Numbers{1, 2}));
    });
}

using Values = ScriptTest;

TEST_F(Values, ReadAnyPathWithoutAnError) {
    run("t = setmetatable({10, 20, deep = {n = '7'}, word = 'abc', off = false}, {__index = {inherited = 1}})");
    const LuaValue table = context.global("t");
    EXPECT_EQ(table["deep"]["n"].number(), 7);
    EXPECT_TRUE(table["deep"]["n"].isString());
    EXPECT_EQ(table[2].string(), "20");
    // Indexing a string or a nil gives nil again, so a long path needs no check at each step.
    EXPECT_TRUE(table["word"]["len"].isNil());
    EXPECT_TRUE(table["absent"]["more"][1].isNil());
    EXPECT_FALSE(table["off"].isTrue());
    EXPECT_TRUE(table["inherited"].isTrue());
    EXPECT_TRUE(table.raw("inherited").isNil());

    double sum = 0;
    table.forEach([&](const LuaValue& key, const LuaValue& value) {
        // Converting a numeric key in place would confuse lua_next, so the key is read as a string
        // first and must still be a number afterwards. The sum is 10 + 20.
        if (key.string() && key.type() == LUA_TNUMBER) sum += value.number().value();
    });
    EXPECT_EQ(sum, 30);
}

TEST_F(Values, BuildTablesAndCallFunctions) {
    const LuaValue list = LuaValue::newTable(context.lua);
    list.append("a");
    list.append(2);
    // A null key is ignored: the list holds a, 2 and the `z` that join() adds to this same table,
    // three elements in all.
    list.set(nullptr, "no key");
    run("function join(t, tail) table.insert(t, tail) return table.concat(t) end");
    EXPECT_EQ(context.call(context.global("join"), list, "z").value().string(), "a2z");
    EXPECT_EQ(list.size(), 3);
    EXPECT_FALSE(context.call(context.global("error"), "failed"));
    EXPECT_EQ(takeLog(), Lines{"[lua-error] failed"});
}

}  // namespace
}  // namespace kestrel::test
