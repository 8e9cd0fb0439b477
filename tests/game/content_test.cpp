/*
 * Checks how XML content reaches Lua. A test writes its files, calls boot() to start the scripts
 * with the content natives, runs a loader, and reads the outcome from Lua tables and the log. The
 * last test asks contentBaseFolder() directly, with no scripts.
 */
#include <gtest/gtest.h>

#include "game/content/content_natives.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

using Lines = std::vector<std::string>;

class Content : public test::ScriptFixture, public testing::Test {
protected:
    void boot() {
        module.registrars = {script::registerContentNatives};
        start();
        // Drops what starting up has logged, so that a later takeLog() compares only the test's
        // own lines.
        takeLog();
    }
};

TEST_F(Content, RecordsReachLuaAsTablesAndAFailingCallSparesTheRest) {
    // The second name replaces the first and its white space is folded, giving 'sea salt'; the id
    // attribute is not handed over, hence nil.
    assets.write("a/ingredients.xml",
                 "<root><ingredient id='9'><name>x</name> loose <name> sea\n salt </name></ingredient><other/>"
                 "<ingredient><name>bad</name></ingredient></root>");
    assets.write("b/ingredients.xml", "<root><ingredient><name>mint</name></ingredient></root>");
    boot();
    run("seen = {} function CreateIngredient(t) assert(t.name ~= 'bad', 'boom') table.insert(seen, t) end");
    run("LoadIngredients()");

    EXPECT_EQ(eval("table.getn(seen), seen[1].name, seen[1][''], seen[1].id, seen[2].name"),
              "2, sea salt, , nil, mint");
    EXPECT_EQ(timesLogged("[lua-error] "), 1);
    // The count takes in the failed call, while seen holds only 2.
    EXPECT_EQ(takeLog().back(), "[content] LoadIngredients: 3 ingredients");
}

TEST_F(Content, AMissingReceiverIsReportedOnce) {
    assets.write("a/products.xml", "<root><product/><product/></root>");
    boot();
    run("LoadProducts() LoadProducts() LoadIngredients()");
    EXPECT_EQ(takeLog(), (Lines{"[content] CreateProductFromXML is not defined; its data is skipped",
                                "[content] LoadProducts: 2 products", "[content] LoadProducts: 2 products",
                                "[content] LoadIngredients: 0 ingredients"}));
}

TEST_F(Content, ScriptListsPreferAScriptsOwnFolder) {
    assets.write("ports/deep/ports.xml",
                 "<root><port>Lima.lua</port><port>no <name>kona</name></port><port/><port>lost</port></root>");
    for (const char* script : {"ports/lima/lima.lua", "ports/lima.lua", "ports/Kona.lua"}) assets.write(script, "");
    boot();
    // The list starts with four entries to show that writing two neither clears the rest nor keeps
    // the old length: list[3] is still 3, yet getn says 2.
    run("list = {1, 2, 3, 4} LoadPortFileList(list)");

    EXPECT_EQ(eval("table.getn(list), list[1], list[2], list[3]"), "2, ports/lima/lima.lua, ports/Kona.lua, 3");
    EXPECT_EQ(takeLog(), (Lines{"[content] ports/deep/ports.xml: no script found for 'lost'",
                                "[content] LoadPortFileList: 2 files"}));

    run("LoadQuestFileList() LoadQuestFileList(5)");
    EXPECT_EQ(takeLog(), Lines{"[lua-arg] LoadQuestFileList arg 1: expected table, got no value"});
}

TEST(ContentBaseFolder, EndsAtTheFirstSlashAfterFourBytes) {
    // A slash counts from index 4 on: 'ui/x/y/ports.xml' skips the one at 2 and ends after the one
    // at 4. With no such slash the whole path gets one appended.
    const std::pair<std::string_view, std::string_view> cases[] = {{"port/a/ports.xml", "port/"},
                                                                   {"ui/x/y/ports.xml", "ui/x/"},
                                                                   {"ui/ports.xml", "ui/ports.xml/"},
                                                                   {"a/b", "a/b/"}};
    for (const auto& [path, base] : cases) EXPECT_EQ(contentBaseFolder(path), base);
}

}  // namespace
}  // namespace kestrel::game
