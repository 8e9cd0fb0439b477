#include <gtest/gtest.h>

#include <set>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"

namespace kestrel::test {
namespace {

std::string scenarioFile(const std::string& name) {
    return std::string(asText(readWholeFile(sourcePath("tests/scenarios/" + name)).value()));
}

/// The lines of a run's window dumps, each only where it first appears.
std::string dumpedLines(std::string_view output) {
    std::set<std::string_view> seen;
    std::string lines;
    for (const std::string_view line : split(output, '\n')) {
        if (line.starts_with(' ') && seen.insert(line).second) lines.append(line).append("\n");
    }
    return lines;
}

/// The recorded dumps hold for every system, and for both forms of the game's files.
testing::AssertionResult dumpsAsRecorded(const RunResult& run) {
    const std::string dumps = dumpedLines(run.out);
    if (dumps == scenarioFile("playthrough_dumps.txt")) return testing::AssertionSuccess();
    const std::filesystem::path actual = buildPath("playthrough_dumps.txt");
    EXPECT_TRUE(writeWholeFile(actual, asBytes(dumps)));
    return testing::AssertionFailure() << "Compare " << utf8Path(actual) << " with the file of that name in "
                                       << "tests/scenarios, and copy it there if the change is meant.";
}

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    const RunResult first = game.play(scenarioFile("playthrough.txt"), {"--config", "shiftseconds=6"});
    ASSERT_TRUE(first.passed());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says("audio music aurel/audio/tune.ogg"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first));

    EXPECT_TRUE(game.play(scenarioFile("playthrough_resumed.txt")).passed());
}

TEST(Playthrough, TheSampleFromLooseFiles) {
    playThrough(sampleGameFiles());
}

TEST(Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(sampleGameFiles()));
}

}  // namespace
}  // namespace kestrel::test
