/*
 * Checks the step from a directory of game files to a running game module. Detection picks the
 * module from a forced id, the entries in settings.xml or the presence of certain files, and
 * reports its reason as text. The remaining tests boot the modules with the script fixture and
 * check the natives they register: that the catalogue is complete, that real functions replace
 * stubs, and that rules which differ by game stay apart.
 */
#include "games/modules.h"

#include <gtest/gtest.h>

#include "games/editions.h"
#include "games/orv3/catalogue.h"
#include "games/zephyr/catalogue.h"
#include "support/assets/asset_writers.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {
namespace {

// One row of the detection table: the first three fields describe the tree and the forced id, the
// last three the expected outcome.
struct Tree {
    /// The "game" entries of `settings.xml`; without a list there is no such file.
    std::optional<std::vector<std::string>> gameEntries;
    std::vector<std::string> files;
    std::string forcedId;

    std::string id;
    std::string profileId;
    std::string reason;
};

std::string warning(const std::string& game) {
    return "WARNING: settings.xml game='" + game + "' is not recognised, assuming Orvanti 3 (use --game to override)";
}

void writeTree(const Tree& tree, TestAssets& assets) {
    // The files are left empty because only their presence is meant to matter.
    for (const std::string& file : tree.files) assets.write(file, "");
    // No list and an empty list differ: the first leaves settings.xml out, the second writes one
    // without a game entry.
    if (!tree.gameEntries) return;
    TextPairs settings{{"version", "1"}};
    for (const std::string& game : *tree.gameEntries) settings.emplace_back("game", game);
    assets.write("settings.xml", writeSettings(settings));
}

TEST(GameDetection, GivesEachTreeItsModuleReasonAndProfile) {
    using List = std::vector<std::string>;
    // The mixed case is deliberate: the tree holds `Locations/Defines.lua` and the probe for
    // `locations/defines.lua` must still find it.
    const List spinOff{"scripts/mainloop.lua", "Locations/Defines.lua", "values.xml"};
    const std::string byProbes = "scripts/mainloop.lua, locations/defines.lua, values.xml";
    const std::string plain = "Orvanti3-Vanilla";
    // The name "orvanti" is shared, so files decide: ui/uihelp.lua is enough for orv2 even beside
    // data/ports.lua, which alone means orv1, and with neither the fallback is orv3. Names are
    // case-sensitive, so "Orvanti3" brings a warning. Without a game entry all three probe files
    // are needed for zephyr. A known forced id beats the settings, whereas the unknown "orv4" is
    // ignored.
    const Tree trees[] = {
        {List{"orvanti3"}, {}, "", "orv3", plain, "settings.xml game=orvanti3"},
        {List{"orvanti3"}, {"community/account.lua"}, "", "orv3", "Orvanti3", "settings.xml game=orvanti3"},
        {List{"orvanti"},
         {"ui/uihelp.lua", "data/ports.lua"},
         "",
         "orv2",
         "Orvanti2",
         "settings.xml game=orvanti, ui/uihelp.lua"},
        {List{"orvanti"}, {"data/ports.lua"}, "", "orv1", "Orvanti1", "settings.xml game=orvanti, data/ports.lua"},
        {List{"orvanti"}, spinOff, "", "orv3", plain, warning("orvanti")},
        {List{"Orvanti3"}, {}, "", "orv3", plain, warning("Orvanti3")},
        {List{"orvanti3", "zephyrshop"}, {}, "", "zephyr", "ZephyrRun", "settings.xml game=zephyrshop"},
        {List{}, spinOff, "", "zephyr", "ZephyrRun", byProbes},
        {List{}, {spinOff[0], spinOff[1]}, "", "orv3", plain, warning("")},
        {std::nullopt, spinOff, "", "zephyr", "ZephyrRun", byProbes},
        {std::nullopt, {spinOff[0], spinOff[2], "ui/uihelp.lua"}, "", "orv3", plain, "no settings.xml"},
        {List{"orvanti3"}, {}, "zephyr", "zephyr", "ZephyrRun", "--game zephyr"},
        {List{"zephyrshop"}, {}, "orv4", "zephyr", "ZephyrRun", "settings.xml game=zephyrshop"},
    };
    for (const Tree& tree : trees) {
        // The distance from the start of the array is the index of the row, which names the
        // failing case.
        SCOPED_TRACE(&tree - trees);
        TestAssets assets;
        writeTree(tree, assets);
        std::string reason;
        const script::GameModule& game = app::detectGame(assets.store(), tree.forcedId, reason);
        EXPECT_EQ(game.info().id, tree.id);
        EXPECT_EQ(reason, tree.reason);
        EXPECT_EQ(game.profileId(assets.store()), tree.profileId);
    }
}

TEST(GameModules, EachBootsWithAWorldAndItsWholeCatalogue) {
    // Together with the lookup of each id below, equal sizes show that no module is left without
    // an id in the list.
    ASSERT_EQ(app::gameModules().size(), std::size(games::kGameIds));
    for (const std::string_view id : games::kGameIds) {
        SCOPED_TRACE(id);
        ScriptFixture game;
        game.start(*app::findGameModule(id));
        game.frames(2);
        EXPECT_NE(game.context.world, nullptr);
        // An empty tree lacks the spin-off's data files and its executable.
        const std::vector<std::string> zephyrLines{
            "[zephyr] no executable beside the assets: Myriad stands in for its embedded font",
            "[zephyr] fixbugs on",
            "[zephyr] values.xml is missing",
            "[zephyr] levels/goals.xml is missing",
            "[zephyr] levels/goals.xml did not load",
            "[zephyr] achievements.xml is missing",
            "[zephyr] achievements.xml did not load",
        };
        // The whole log is compared, so a new message at boot fails here; the games other than
        // zephyr must start without any.
        EXPECT_EQ(game.takeLog(), id == "zephyr" ? zephyrLines : std::vector<std::string>{});
        for (const auto& stub : id == "zephyr" ? games::zephyr::nativeCatalogue() : games::orv3::nativeCatalogue()) {
            EXPECT_TRUE(game.host->isGlobalFunction(stub.name)) << stub.name;
        }
        for (const std::string& code :
             {game.context.module->info().quitCall, game.context.module->info().exitSaveLua}) {
            // The snippet travels through a global, so quotes inside it need no escaping.
            // loadstring only compiles it: a function comes back if the syntax is right, and
            // neither the quit nor the save is carried out.
            game.context.setGlobal("code", code);
            EXPECT_EQ(game.eval("loadstring(code)"), "<function>") << code;
        }
    }
}

TEST(GameModules, TheLatestRegistrationOfANameAnswers) {
    struct Case {
        const char* id;
        const char* call;
        const char* results;
        bool isStub;
    };
    // Stubs answer with a default and log a notice, while real functions replace them under the
    // same name and stay quiet. The row with two nil results shows that names belonging to the
    // other games are not defined in orv3.
    const Case cases[] = {
        {"orv3", "Floor(2.5)", "2", false},
        {"orv3", "toparams()", "nil", true},
        {"orv3", "hsqRandom, UtilCurrentTime", "nil, nil", false},
        {"orv2", "hsqRandom(4, 4), hsqFloor(2.5), hsqMod(7, 4), hsqCheckConfig('local')", "4, 2, 3, true", false},
        {"orv2", "hsqWriteToFile('a', 'b'), hsqReadFromFile('a'), hsqCurrentTime(), hsqLogScore(1)", "true, b, 0",
         false},
        {"orv2", "hsqSetGlobalLabel()", "", true},
        {"orv1", "UtilStringToFile('a', 'b'), UtilStringFromFile('a'), UtilCurrentTime()", "true, b, 0", false},
        {"orv1", "SubmitToServer()", "", true},
        {"orv1", "MapWindow{}", "<function>", false},
        {"zephyr", "GetTag({a = 1}, 'a'), IsEnabled('hiscorelocal')", "1, true", false},
        {"zephyr", "AreQuitting()", "false", false},
        {"zephyr", "DoMetrics()", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + ": " + c.call);
        ScriptFixture game;
        game.start(*app::findGameModule(c.id));
        // Drops the lines from booting, which zephyr has even on an empty tree, so that only the
        // call itself is compared.
        game.takeLog();
        EXPECT_EQ(game.eval(c.call), c.results);
        const std::string call = c.call;
        // The notice names the function without its arguments, so `toparams()` is cut at the
        // bracket to `toparams`.
        const std::vector<std::string> stubNotice{"[unimplemented] " + call.substr(0, call.find('('))};
        EXPECT_EQ(game.takeLog(), c.isStub ? stubNotice : std::vector<std::string>{});
    }
}

TEST(GameModules, OnlyTheThirdGameRefusesToSaveABlankPlayer) {
    for (const std::string_view id : games::kGameIds) {
        ScriptFixture game;
        game.start(*app::findGameModule(id));
        // The first game's natives name the save slot first.
        const std::string mode = id == "orv1" ? "'free', " : "";
        // The good save comes first, so a refusal can be seen: orv3 still loads `{money=1}`, while
        // the others load the blank player that overwrote it. That second text has empty recipes
        // and neither money nor time.
        game.run("CreateNewUser('Ann') SaveGameString(" + mode + "'{money=1}') SaveGameString(" + mode +
                 "'{knownRecipes={}}')");
        EXPECT_EQ(game.eval(id == "orv1" ? "LoadGameString('free')" : "LoadGameString()"),
                  id == "orv3" ? "{money=1}" : "{knownRecipes={}}")
            << id;
        EXPECT_EQ(game.timesLogged("[save] refused: Player was never initialised"), id == "orv3" ? 1 : 0) << id;
    }
}

}  // namespace
}  // namespace kestrel::test
