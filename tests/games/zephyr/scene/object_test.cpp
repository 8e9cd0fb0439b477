/*
 * Scene objects are built here from Lua tables written in each test, and the tests check what
 * loading, state changes, child lookup and copying leave in them. Most tests go through the
 * fixture's object(), which makes an object, loads it through a style chain over the table and
 * then calls finishLoad(), so they look at a finished object. The context is shared by a test's
 * objects: it holds the world with its repair flag, and the keys of messages that are logged once.
 * Tests that count log lines therefore depend on when the log was last emptied.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "games/zephyr/scene/asset.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/zephyr_world.h"
#include "scene_fixture.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class SceneObjects : public testing::Test, public SceneFixture {
protected:
    // The base fixture is complete before this body runs, so the context exists, and the world is
    // in it before a test makes its first object.
    SceneObjects() { context.world = std::make_unique<ZephyrWorld>(context); }

    // The names come out in the map's own order, and ElementsAre compares that order too, so the
    // expectations below list keys sorted.
    static std::vector<std::string> keys(const auto& map) {
        std::vector<std::string> names;
        for (const auto& [key, value] : map) names.push_back(key);
        return names;
    }
};

// A name given by the caller still uses up a number. With a start of 7 the three objects are
// object_7, named and object_pin9: number 8 went to the named one, and the type stands between the
// prefix and the number.
TEST_F(SceneObjects, NumberUnnamedObjectsByTheCounterOfEveryObjectMade) {
    // The counter belongs to the class and not to a test, so its value depends on what ran before
    // in the process. Expected names are worked out from here instead of from zero.
    const int start = VObject::objectCount();
    const auto first = makeObject(context, {}, {});
    const auto named = makeObject(context, "named", "box");
    const auto typed = makeObject(context, {}, "pin");
    EXPECT_EQ(first->name, "object_" + std::to_string(start));
    EXPECT_EQ(named->name, "named");
    EXPECT_EQ(typed->name, "object_pin" + std::to_string(start + 2));
    EXPECT_EQ(typed->type, "pin");
}

TEST_F(SceneObjects, ReadFlagsPlacementAndLooksFromTheirTable) {
    const auto made = object(
        "{name = 'Sign', x = 5, y = 7, alpha = 2, tint = {0.5}, hflip = true, blend = 2, layer = 3, leaf = true,"
        " visible = {}, style = {visible = false, clickable = 1}}");
    EXPECT_EQ(made->name, "Sign");
    EXPECT_EQ(made->x, 5);
    EXPECT_EQ(made->y, 7);
    // Alpha is held between 0 and 1: the 2 in the table becomes 1, and the -1 loaded further down
    // becomes 0.
    EXPECT_EQ(made->alpha, 1);
    // A tint with one entry sets red; the channels left out are 1, so a short list neither darkens
    // the sprite nor makes it transparent.
    EXPECT_EQ(made->tint.r, 0.5F);
    EXPECT_EQ(made->tint.g, 1);
    EXPECT_EQ(made->tint.a, 1);
    EXPECT_TRUE(made->hflip);
    EXPECT_EQ(made->blend, 2);
    EXPECT_EQ(made->layer, 3);
    EXPECT_TRUE(made->leaf);
    // A table under `visible` does not answer, so the `style` does.
    EXPECT_FALSE(made->visible);
    // The flag is missing from the object's own table, so the style answers, and the number 1
    // counts as true.
    EXPECT_TRUE(made->clickable);

    // A second load onto the same object shows which fields go back to a default when their key is
    // absent and which keep their old value.
    withChain("{alpha = -1}", [&](const StyleChain& chain) { made->loadFromTable(chain); });
    EXPECT_FALSE(made->hflip) << "a flip is cleared by a table without it";
    EXPECT_EQ(made->x, 5) << "a position is kept";
    EXPECT_EQ(made->alpha, 0);
}

// The first entry scales both axes, and the second replaces the y scale only while the world's
// fixbugs flag is set. {2, 3} gives 2 and 3 with the flag, but 2 and 2 without it. A line is
// logged when the flag changes the result, so {2, 2} logs nothing, and {nil, 4} leaves x at 1 and
// logs.
TEST_F(SceneObjects, ScaleTheYAxisBySecondEntryOnlyWithTheRepair) {
    struct Case {
        const char* table;
        bool fixbugs;
        float scaleX, scaleY;
        int lines;
    };
    const Case cases[] = {
        {"{scale = {2}}", true, 2, 2, 0},      {"{scale = {2, 3}}", true, 2, 3, 1},
        {"{scale = {2, 3}}", false, 2, 2, 0},  {"{scale = {2, 2}}", true, 2, 2, 0},
        {"{scale = {nil, 4}}", true, 1, 4, 1},
    };
    for (const Case& c : cases) {
        // The flag has to be set before object() runs, because the scale is worked out during the
        // load.
        findZephyrWorld(context)->fixbugs = c.fixbugs;
        // The message is logged once for its key. Without this reset the last case would find the
        // key used by the second one and count 0 lines; takeLog() then drops the lines of the case
        // before.
        context.onceKeys.clear();
        takeLog();
        const auto made = object(c.table);
        EXPECT_EQ(made->scaleX, c.scaleX) << c.table;
        EXPECT_EQ(made->scaleY, c.scaleY) << c.table;
        EXPECT_EQ(timesLogged("[fix] F3 VObject scale"), c.lines) << c.table;
    }
}

// A quarter turn about (10, 20) leaves the pivot in place and turns the offset (1, 0) into (0, 1),
// so (11, 20) lands on (10, 21). The tolerance is needed because std::to_string writes the angle
// with six decimals.
TEST_F(SceneObjects, RotateAboutTheirPivot) {
    const auto made = object("{rotation = {10, 20, " + std::to_string(std::numbers::pi / 2) + "}}");
    const gfx::PointF pivot = made->rotation.apply({10, 20});
    const gfx::PointF right = made->rotation.apply({11, 20});
    EXPECT_NEAR(pivot.x, 10, 1e-4);
    EXPECT_NEAR(pivot.y, 20, 1e-4);
    EXPECT_NEAR(right.x, 10, 1e-4);
    EXPECT_NEAR(right.y, 21, 1e-4);
}

// Keys are stored in lower case and looked up without regard to case, and numbers become text, so
// Count = 3 reads back as "3". Nested tables are left out, and so are the entries of the style,
// although other fields do fall back to it.
TEST_F(SceneObjects, StoreEveryTextOrNumberOfTheirOwnTableAsAProperty) {
    const auto made = object("{Colour = 'Red', Count = 3, nested = {}, style = {hidden = 'x'}, [1] = 'array'}");
    EXPECT_EQ(made->getProperty("colour", "-"), "Red");
    EXPECT_EQ(made->getProperty("COUNT", "-"), "3");
    EXPECT_EQ(made->getProperty("hidden", "-"), "-");
    EXPECT_EQ(made->getProperty("nested", "-"), "-");
    // The exact list also rules out the entry with the numeric key 1, which the lookups above do
    // not try.
    EXPECT_THAT(keys(made->properties), ElementsAre("colour", "count"));
}

TEST_F(SceneObjects, ShowTheirStartingAsset) {
    // The fragment has no outer braces, so each case can put its own keys in front of it.
    const std::string table =
        "assets = {header = {{file = 'blue.png', anim = false}},"
        " Background = {{file = 'red.png', anim = false}, {state = 'lit', file = 'half.png',"
        " anim = false}}}";
    EXPECT_EQ(object("{" + table + "}")->currentAsset, "background") << "the lowest lower-case name";
    const auto automatic = object("{autoAsset = 'background', autoState = 'lit', " + table + "}");
    EXPECT_EQ(automatic->currentState, "lit");
    ASSERT_TRUE(automatic->image);
    EXPECT_EQ(automatic->image->path, "half.png");
    // A starting state that the asset does not have falls back to default, so red.png is shown
    // rather than nothing.
    const auto fallback = object("{autoAsset = 'background', autoState = 'dim', " + table + "}");
    EXPECT_EQ(fallback->currentState, "default");
    EXPECT_EQ(fallback->image->path, "red.png");

    // An unknown asset clears the image and the current asset. The changeState() below then has
    // nothing to look the state up in, so "lit" is not taken although background has it.
    fallback->setState("missing", "default", "default");
    EXPECT_FALSE(fallback->image);
    EXPECT_EQ(fallback->currentAsset, "");
    fallback->changeState("lit", "default");
    EXPECT_EQ(fallback->currentState, "") << "changeState needs a current asset";
}

TEST_F(SceneObjects, ReturnToTheirStartingStateAfterAPreview) {
    const auto made = object(
        "{assets = {sign = {{file = 'red.png', anim = false}, {state = 'preview', file = 'blue.png', anim = false}}}}");
    // The preview changes both state and image, so the checks after the reset can tell that both
    // went back.
    made->setState("sign", "preview", "default");
    made->resetToStart();
    EXPECT_EQ(made->currentState, "default");
    EXPECT_EQ(made->image->path, "red.png");
}

// A key missing from the child's table is looked for in the tables around it, which gives Kid the
// outer name and the icon asset. The number under plain makes no child. The children in the style
// are passed over because the object has a children table of its own; without one, as in the last
// case, the style's are used.
TEST_F(SceneObjects, InheritAssetsButNotChildrenFromTheTablesAround) {
    const auto made = object(
        "{name = 'outer', assets = {icon = {{file = 'blue.png', anim = false}}},"
        " children = {Kid = {x = 4, children = {}}, plain = 1},"
        " style = {children = {ignored = {}}}}");
    EXPECT_THAT(keys(made->childObjects), ElementsAre("kid"));
    // Child keys are kept in lower case, and the lookup ignores the case of the name asked for.
    VObject* kid = made->findChild("KID");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->type, "autochild");
    EXPECT_EQ(kid->name, "outer") << "the name is read up the chain";
    EXPECT_EQ(kid->currentAsset, "icon");
    EXPECT_TRUE(kid->loaded);
    EXPECT_EQ(kid->parent, made.get());
    EXPECT_TRUE(kid->childObjects.empty());

    const auto styled = object("{style = {children = {a = {}}}}");
    EXPECT_THAT(keys(styled->childObjects), ElementsAre("a")) << "the entry's own style may hold them";
}

// The first child takes the asset's name as it is, and repeats get a suffix counted from 0, so
// three calls give icon, icon_0 and icon_1. An unknown asset yields a result that tests false and
// adds no entry.
TEST_F(SceneObjects, NameAssetChildrenAfterTheirAsset) {
    const auto made = object("{assets = {icon = {{file = 'blue.png', anim = false}}}}");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(made->addAssetChild("icon", "default", 2));
    EXPECT_FALSE(made->addAssetChild("none", "default", 0));
    EXPECT_THAT(keys(made->childObjects), ElementsAre("icon", "icon_0", "icon_1"));
    EXPECT_TRUE(made->findChild("icon_1")->leaf);
    EXPECT_EQ(made->findChild("icon_1")->image->path, "blue.png");
}

TEST_F(SceneObjects, StopTablesThatContainThemselves) {
    run("looped = {}; looped.children = {again = looped}");
    // Two links back to itself double the objects at each level, so a limit on depth alone would
    // still allow about 2 to the power 64 of them. That is why the total is limited as well.
    run("forked = {}; forked.children = {a = forked, b = forked}");
    const auto looped = object("looped");
    int depth = 0;
    // The walk counts levels that have children, the outermost included, and stops at the deepest
    // one, which was loaded without any.
    for (VObject* level = looped.get(); level && !level->childObjects.empty(); level = level->findChild("again")) {
        ++depth;
    }
    EXPECT_EQ(depth, VObject::kMaxNesting);
    EXPECT_EQ(timesLogged("nested deeper than 64 levels"), 1);

    takeLog();
    const auto forked = object("forked");
    EXPECT_EQ(timesLogged("too many children, texts and assets in one table; the rest are not loaded"), 1);

    // Texts and assets come out of the same budget as the children they hang on.
    run("wide = {text = {}, assets = {}}; wide.children = {a = wide, b = wide} "
        "for i = 1, 100 do wide.text['t' .. i] = wide wide.assets['s' .. i] = wide end");
    // A complete level has 100 texts, 100 assets and 2 children, 202 entries in all, so at most
    // 162 complete levels fit into 32768.
    const auto wide = object("wide");
    int entries = 0;
    // A std::function is used because the lambda has to call itself through the captured name.
    std::function<void(const VObject&)> count = [&](const VObject& level) {
        entries += static_cast<int>(level.texts.size() + level.assets.size() + level.childObjects.size());
        for (const auto& [key, child] : level.childObjects) count(*child);
    };
    count(*wide);
    // The lower bound shows that loading went on until the limit instead of refusing the whole
    // table.
    EXPECT_GT(entries, 1000);
    EXPECT_LE(entries, 32768);
}

TEST_F(SceneObjects, CopyDeeplyButShareAssets) {
    const auto made = object(
        "{name = 'box', kind = 'crate', assets = {shell = {{file = 'red.png', anim = false}}},"
        " children = {lid = {assets = {top = {{file = 'blue.png', anim = false}}}}},"
        " text = {caption = {label = '#Hi', w = 40, h = 20}}}");
    const auto copy = makeObject(context, {}, {});
    made->copyInto(*copy);
    // The map holds pointers, so equality here means that both objects use the very same asset,
    // not two equal ones.
    EXPECT_EQ(copy->assets.at("shell"), made->assets.at("shell"));
    EXPECT_EQ(copy->getProperty("kind", ""), "crate");
    ASSERT_TRUE(copy->findChild("lid"));
    // Children are made anew, so a later change to the copy's lid does not reach the original's.
    EXPECT_NE(copy->findChild("lid"), made->findChild("lid"));
    EXPECT_EQ(copy->findChild("lid")->currentAsset, "top");
    ASSERT_TRUE(copy->findText("caption"));
    EXPECT_EQ(copy->findText("caption")->text, "Hi");
    EXPECT_EQ(copy->image->path, "red.png");

    // Onto itself, both maps are emptied alike and no sprite is added: a second caption would draw the text twice.
    const std::size_t sprites = made->children.size();
    made->copyInto(*made);
    EXPECT_EQ(made->children.size(), sprites);
    EXPECT_TRUE(made->childObjects.empty());
    EXPECT_TRUE(made->texts.empty());
    EXPECT_EQ(made->getProperty("kind", ""), "crate");
}

// Adds nothing to the fixture; it gives the asset tests a suite name of their own.
class ObjectAssets : public SceneObjects {};

// Of two entries for the same state the later wins, so default shows b.png. Entries with no file
// or an empty one make no state, and states listed under a style are not read. Keys such as anim
// and layer are looked up through the tables around the entry, while the anim = true in the entry
// itself overrides the outer false.
TEST_F(ObjectAssets, ReadStatesFromTheEntryItselfWithTheirOwnDepths) {
    const auto made = object(
        "{layer = 9, assets = {anim = false,"
        " plain = {{file = 'a.png'}, {file = 'b.png'}, {state = 'x'}, {state = 'y', file = ''}},"
        " styled = {style = {{file = 'c.png'}}},"
        " based = {baseDir = 'img', regY = 3, {state = 'on', file = 'd.png', mask = 'm.png', anim = true, play = "
        "'Go'}}}}");
    const VAsset& plain = *made->assets.at("plain");
    EXPECT_THAT(keys(plain.states), ElementsAre("default"));
    EXPECT_EQ(plain.states.at("default").file, "b.png");
    EXPECT_FALSE(plain.states.at("default").anim);
    EXPECT_EQ(plain.states.at("default").layer, 9) << "the object's table is three levels up";
    EXPECT_TRUE(made->assets.at("styled")->states.empty());
    const VAssetState& on = made->assets.at("based")->states.at("on");
    // The base directory is joined to file and mask as plain text without a separator: img and
    // d.png give imgd.png.
    EXPECT_EQ(on.file, "imgd.png");
    EXPECT_EQ(on.mask, "imgm.png");
    EXPECT_TRUE(on.anim);
    // One coordinate is enough to set the registration point; the missing one is 0.
    EXPECT_TRUE(on.hasReg);
    EXPECT_EQ(on.regX, 0);
    EXPECT_EQ(on.regY, 3);
    EXPECT_EQ(on.play, "Go");
}

TEST_F(ObjectAssets, LoadOnceTryingThePathWithoutItsAssetsFolderAndLogTheFailureOnce) {
    const std::string table =
        "{assets = {pic = {{file = 'assets/red.png', anim = false},"
        " {state = 'gone', file = 'assets/none.png', anim = false}}}}";
    const auto first = object(table);
    ASSERT_TRUE(first->image);
    EXPECT_EQ(first->image->path, "red.png");
    const auto second = object(table);
    // Dropping what loading logged means the single line below comes from the setState() calls:
    // the missing file is tried when its state is shown. Three attempts by two objects still log
    // once, and the line names the path as the table wrote it.
    takeLog();
    first->setState("pic", "gone", "default");
    second->setState("pic", "gone", "default");
    first->setState("pic", "gone", "default");
    EXPECT_FALSE(first->image);
    EXPECT_THAT(takeLog(), ElementsAre(testing::HasSubstr("[zephyr] asset pic/gone: 'assets/none.png' did not load")));
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
