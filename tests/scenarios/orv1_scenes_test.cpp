#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"

namespace kestrel::test {
namespace {

std::string scenarioFile(const std::string& name) {
    return std::string(asText(readWholeFile(sourcePath("tests/scenarios/" + name)).value()));
}

/// The first game's sample, with a factory of one tray beside it, where every shot to the left misses.
std::vector<TestFile> scenesGame() {
    std::vector<TestFile> files = sampleGameFiles("orv1");
    files.emplace_back("ui/misses.lua", scenarioFile("orv1_misses.lua"));
    return files;
}

void playScenes(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);
    const RunResult run = game.play(scenarioFile("orv1_scenes.txt"));
    EXPECT_TRUE(run.passed());
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.says("audio/sfx/factory_shut_down.ogg"));
    EXPECT_TRUE(run.says("audio/sfx/train.ogg"));
}

TEST(FirstGameScenes, FromLooseFiles) {
    playScenes(scenesGame());
}

TEST(FirstGameScenes, PackedAsAGameShips) {
    playScenes(packAsShipped(scenesGame()));
}

}  // namespace
}  // namespace kestrel::test
