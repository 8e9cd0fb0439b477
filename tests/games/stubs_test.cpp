#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "base/files.h"
#include "games/editions.h"
#include "games/modules.h"
#include "games/orv1/catalogue.h"
#include "games/orv2/catalogue.h"
#include "games/orv3/catalogue.h"
#include "games/zephyr/catalogue.h"
#include "script/native.h"
#include "support/base/project_paths.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {
namespace {

std::span<const script::NativeStub> catalogueOf(std::string_view game) {
    if (game == "orv1") return games::orv1::nativeCatalogue();
    if (game == "orv2") return games::orv2::nativeCatalogue();
    if (game == "zephyr") return games::zephyr::nativeCatalogue();
    return games::orv3::nativeCatalogue();
}

/// The spin-off's windows that bind natives of their own while they are open.
constexpr const char* kWindowsWithNatives =
    "MakeDialog{TChoosePlayer{}} MakeDialog{TMainMenu{}} MakeDialog{VHelpWindow{}} MakeDialog{HiscoreWindow{}} "
    "MakeDialog{VRewardsWindow{}} MakeDialog{VWorldMap{}} MakeDialog{VPlotWindow{}} MakeDialog{VChooseAchievements{}} "
    "MakeDialog{ShopWindow{}} MakeDialog{VPrelevelWindow{}}";

/// Whether a native, called alone in a run of the game with its windows open, answers nothing of its own: it is bound
/// to the native that does nothing, or reports itself unimplemented as the catalogue's stubs do. A native that
/// reports only while the window it drives is missing ("no ... is open") works once that window is there.
bool staysAStub(std::string_view game, const std::string& name) {
    ScriptFixture run;
    run.addAudio();
    run.start(*app::findGameModule(game));
    run.run("CreateNewUser('Ann')");
    if (game == "zephyr") run.run(kWindowsWithNatives);
    run.takeLog();
    const auto found = run.context.nativeNames.find(name);
    if (found != run.context.nativeNames.end() && found->second == &script::doNothing) return true;
    run.context.setGlobal("name", name);
    run.run("pcall(_G[name])");
    return std::ranges::any_of(run.takeLog(), [](const std::string& line) {
        return line.starts_with("[unimplemented] ") && line.find(" is open)") == std::string::npos;
    });
}

/// Of every native that a run of the game binds, and every name of its catalogue.
std::set<std::string> stubsOf(std::string_view game) {
    std::set<std::string> names;
    for (const script::NativeStub& entry : catalogueOf(game)) names.emplace(entry.name);
    {
        ScriptFixture run;
        run.start(*app::findGameModule(game));
        if (game == "zephyr") run.run(kWindowsWithNatives);
        for (const auto& [name, function] : run.context.nativeNames) names.insert(name);
    }
    std::set<std::string> stubs;
    for (const std::string& name : names) {
        if (staysAStub(game, name)) stubs.insert(name);
    }
    return stubs;
}

/// The rows "| game | native | reason |" of the list of what the games leave out.
std::map<std::string, std::set<std::string>> listedStubs() {
    std::map<std::string, std::set<std::string>> listed;
    std::istringstream doc(std::string(asText(readWholeFile(sourcePath("docs/stubs.md")).value())));
    for (std::string line; std::getline(doc, line);) {
        std::istringstream cells(line);
        std::string bar, game, native;
        if (!(cells >> bar >> game >> bar >> native >> bar) || bar != "|") continue;
        if (std::ranges::find(games::kGameIds, game) == std::end(games::kGameIds)) continue;
        listed[game].insert(native);
    }
    return listed;
}

TEST(CatalogueStubs, AreThoseListedWithTheirReasons) {
    const auto listed = listedStubs();
    for (const std::string_view game : games::kGameIds) {
        SCOPED_TRACE(game);
        const auto found = listed.find(std::string(game));
        EXPECT_EQ(stubsOf(game), found == listed.end() ? std::set<std::string>{} : found->second);
    }
}

}  // namespace
}  // namespace kestrel::test
