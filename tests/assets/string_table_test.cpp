/*
 * Fills string tables from pairs or spreadsheets and checks how the %name% references in their
 * texts are replaced. format() works on game strings alone, expands one level and fails as a whole
 * with "#####". get() looks at script strings first, expands through all levels and marks an
 * unknown name as -->name<-- in the text. The last tests cover the way from XML rows into the game
 * table, the script table or both.
 */
#include "assets/string_table.h"

#include <gtest/gtest.h>

#include "assets/xml_document.h"
#include "support/assets/asset_writers.h"
#include "support/base/repeated.h"

namespace kestrel::assets {
namespace {

using test::TextPairs;
using test::writeSpreadsheet;

StringTable tableOf(const TextPairs& gameStrings, const TextPairs& scriptStrings = {}) {
    StringTable table;
    for (const auto& [key, text] : gameStrings) table.set(StringTarget::kGame, key, text);
    for (const auto& [key, text] : scriptStrings) table.set(StringTarget::kScript, key, text);
    return table;
}

TEST(StringTable, FormatExpandsOneLevelOrFailsAsAWhole) {
    struct Case {
        const char* text;
        std::vector<std::string> arguments;
        const char* result;
    };
    // Numbers pick arguments from 1 to 5: %01% is the first, a missing one is empty, and 6 fails
    // even if it was passed. 4294967297 would wrap to 1 in 32 bits and must fail too. "1x" is not
    // a number and so a name. Names inside an argument are replaced, but what they bring in is
    // not: %who% becomes "%first% Smith" and stays so.
    const Case cases[] = {
        {"Hello %who%, %1%!", {"dear"}, "Hello %first% Smith, dear!"},
        {"%5%%01%(%2%)", {"a", "", "", "", "e"}, "ea()"},
        {"(%2%)", {"a"}, "()"},
        {"Save 50%%", {}, "Save 50%"},
        {"%1% 50%", {"5% of"}, "5% of 50%"},
        {"%1x%", {}, "a name"},
        {"%1% %2%", {"%%", "%who%"}, "% %first% Smith"},
        {"50% off", {}, "#####"},
        {"%1% and %6%", {"1", "2", "3", "4", "5", "6"}, "#####"},
        {"%0%", {}, "#####"},
        {"%4294967297%", {"a"}, "#####"},
        {"a %script%", {}, "#####"},
        {"%#literal%", {}, "#####"},
        {"%1%", {"%"}, "#####"},
        {"%1%", {"%who"}, "#####"},
        {"%1%", {"%nobody%"}, "#####"},
    };
    for (const auto& [text, arguments, result] : cases) {
        const StringTable table =
            tableOf({{"key", text}, {"who", "%first% Smith"}, {"1x", "a name"}}, {{"script", ""}});
        EXPECT_EQ(table.format("key", arguments), result) << text;
    }
    // A key found only among the script strings does not exist for format().
    EXPECT_EQ(tableOf({}, {{"script", "s"}}).format("script"), "#####");
    // A key that begins with '#' is itself the text: the rest comes back as it stands, although
    // the table has an entry under that key.
    EXPECT_EQ(tableOf({{"#%1%", "no"}}).format("#%1%", {"a"}), "%1%");
}

TEST(StringTable, GetExpandsEveryLevelWithScriptStringsFirst) {
    const StringTable table = tableOf(
        {{"greeting", "Hello %who%, %1%!"},
         {"who", "%first% %last%"},
         {"first", "Ann"},
         {"x", "game"},
         {"sale", "A 50%% B 20%%"}},
        {{"x", "script"}, {"pair", "%x%%first%"}, {"odd", "%#a%%% 5% of"}, {"percent", "%%"}, {"once", "%percent%x%"}});
    // A game string passes through format() first and is then expanded further. So "greeting" ends
    // with a marker for "last", while "who" fails at once because its own text names "last".
    // "sale" becomes "A 50% B 20%" in the first pass, and the second takes " B 20" for a name. In
    // "once" the '%' that comes out of "percent" opens no new reference.
    const TextPairs cases = {
        {"greeting", "Hello Ann -->last<--, !"},
        {"who", "#####"},
        {"X", "#####"},
        {"#%x%", "%x%"},
        {"pair", "scriptAnn"},
        {"odd", "a% 5% of"},
        {"once", "%x%"},
        {"sale", "A 50--> B 20<--"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(table.get(key), text) << key;
}

TEST(StringTable, CyclesEndByDepthOrByBudget) {
    // "a" refers to itself once, so the depth limit ends it after 17 copies with a marker. "four"
    // quadruples at each level and would grow enormous long before that depth, so a budget fails
    // it as a whole. "wide" shows that the budget still has room for 10000 references side by
    // side.
    const StringTable table = tableOf(
        {},
        {{"a", "a=%a%"}, {"four", "%four%%four%%four%%four%"}, {"wide", test::repeated("%#x%%b%", 5000)}, {"b", "y"}});
    EXPECT_EQ(table.get("four"), "#####");
    EXPECT_EQ(tableOf({{"a", "%b% %b%"}, {"b", "%a% %a%"}}).get("a"), "#####");
    EXPECT_EQ(table.get("a"), test::repeated("a=", 17) + "-->a<--");
    EXPECT_EQ(table.get("wide"), test::repeated("xy", 5000));
}

TEST(Spreadsheet, GivesTheFirstTwoCellsOfEachKeyedRowOfTheFirstSheet) {
    XmlDocument document;
    // Keys are trimmed, and rows with a blank key or without Data are skipped. Text in a nested
    // element is joined with a space. The ss:Index attribute does not move a cell, so "b" is read
    // as a key. A prefixed ss:Data is not seen, which leaves "c" with an empty text.
    ASSERT_TRUE(document.load(asBytes(R"(<Any><Styles/><Worksheet><Table><Column/>
        <Row><Cell><Data> a </Data></Cell><Note/><Cell><Data>one<B>bold</B></Data></Cell><Cell><Data>3</Data></Cell></Row>
        <Row><Cell><Data> </Data></Cell><Cell><Data>no key</Data></Cell></Row>
        <Row><Cell>no data</Cell><Cell><Data>no key</Data></Cell></Row>
        <Row/>
        <Row><Cell ss:Index="2"><Data>b</Data></Cell></Row>
        <Row><Cell><Data>c</Data></Cell><Cell><ss:Data>prefixed</ss:Data></Cell></Row>
        </Table></Worksheet><Worksheet><Table><Row><Cell><Data>d</Data></Cell></Row></Table></Worksheet></Any>)")));
    EXPECT_EQ(readSpreadsheetRows(document), (TextPairs{{"a", "one bold"}, {"b", ""}, {"c", ""}}));
}

TEST(StringFiles, AddToTheirTargetAndAFailedOneChangesNothing) {
    // Within a file the later of two rows with the same key wins, so "g" becomes "game". The
    // compressed script.xml must load like a plain one.
    test::TestAssets files{{"game.xml", writeSpreadsheet({{"g", "old"}, {"g", "game"}, {"both", "old"}})},
                           {"script.xml", test::writeZxml(writeSpreadsheet({{"s", "script"}}))},
                           {"both.xml", writeSpreadsheet({{"both", "new"}})},
                           {"cut.xml", writeSpreadsheet({{"g", "cut"}}) + "<"},
                           {"prefixed.xml", R"(<ss:Workbook>
                               <ss:Worksheet><ss:Table><ss:Row><ss:Cell><ss:Data>p</ss:Data></ss:Cell>
                               <ss:Cell><ss:Data>prefixed</ss:Data></ss:Cell></ss:Row></ss:Table></ss:Worksheet>
                               </ss:Workbook>)"}};
    StringTable table;
    ErrorList errors;
    EXPECT_TRUE(loadStringTable(table, files.store(), "game.xml", StringTarget::kGame, &errors));
    EXPECT_TRUE(loadStringTable(table, files.store(), "script.xml", StringTarget::kScript, &errors));
    EXPECT_TRUE(loadStringTable(table, files.store(), "both.xml", StringTarget::kBoth, &errors));
    EXPECT_FALSE(loadStringTable(table, files.store(), "none.xml", StringTarget::kBoth, &errors));
    // Its row with "g" comes before the damage, yet it must not reach the table: "g" is still
    // "game" below.
    EXPECT_FALSE(loadStringTable(table, files.store(), "cut.xml", StringTarget::kBoth, &errors));
    // Well-formed XML without usable rows counts as loaded, but it leaves a message in the list.
    EXPECT_TRUE(loadStringTable(table, files.store(), "prefixed.xml", StringTarget::kBoth, &errors));

    // format() reads the game side of "both", where "new" has replaced the "old" of game.xml.
    EXPECT_EQ(table.get("g") + table.get("s") + table.format("both"), "gamescriptnew");
    EXPECT_TRUE(table.hasScriptString("both") && table.hasGameString("both"));
    EXPECT_FALSE(table.hasScriptString("g") || table.hasGameString("s"));
    EXPECT_EQ(table.get("p"), "#####");
    // The missing none.xml returned false without adding a message, so only the cut and the
    // prefixed file are listed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("cut.xml: XML parse error: ")) << errors[0];
    EXPECT_EQ(errors[1],
              "prefixed.xml: no rows; they must be Row elements of a Worksheet's Table, named without a prefix");
}

}  // namespace
}  // namespace kestrel::assets
