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

/// A sample game's run from its first screen to the quit dialog, then a second process that resumes it. The scripts
/// and the recorded dumps are `prefix` + ".txt", "_resumed.txt" and "_dumps.txt".
struct Playthrough {
    std::string_view game;
    std::string prefix;
    Arguments arguments;
    /// A line that the first run must print.
    std::string_view says;
    /// Lines that its log file must hold in this order.
    std::vector<std::string_view> logs;
};

const Playthrough kThirdGame{"orv3", "playthrough", {"--config", "shiftseconds=6"}, "audio music aurel/audio/tune.ogg"};
// The menu's tune plays to its end and the queued one follows; the dice fade it out for their own.
const Playthrough kFirstGame{"orv1", "orv1_playthrough", {}, "[save] saved free: 44 bytes",
                             {"[audio] music file audio/music/title.ogg", "[audio] music file audio/music/theme.ogg",
                              "[audio] music stop fade 1000", "[audio] music file audio/music/title.ogg"}};

testing::AssertionResult logsInOrder(const std::string& log, const std::vector<std::string_view>& lines) {
    std::size_t at = 0;
    for (const std::string_view line : lines) {
        at = log.find(line, at);
        if (at == std::string::npos) return testing::AssertionFailure() << "the log lacks '" << line << "' here:\n" << log;
        at += line.size();
    }
    return testing::AssertionSuccess();
}

/// The recorded dumps hold for every system, and for both forms of the game's files.
testing::AssertionResult dumpsAsRecorded(const RunResult& run, const std::string& name) {
    const std::string dumps = dumpedLines(run.out);
    if (dumps == scenarioFile(name)) return testing::AssertionSuccess();
    const std::filesystem::path actual = buildPath(name);
    EXPECT_TRUE(writeWholeFile(actual, asBytes(dumps)));
    return testing::AssertionFailure() << "Compare " << utf8Path(actual) << " with the file of that name in "
                                       << "tests/scenarios, and copy it there if the change is meant.";
}

void playThrough(const Playthrough& run, const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    Arguments arguments = run.arguments;
    arguments.insert(arguments.end(), {"--log", game.path("first.log")});
    const RunResult first = game.play(scenarioFile(run.prefix + ".txt"), arguments);
    ASSERT_TRUE(first.passed());
    EXPECT_TRUE(logsInOrder(game.folder().read("first.log"), run.logs));
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says(run.says));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, run.prefix + "_dumps.txt"));

    const RunResult resumed = game.play(scenarioFile(run.prefix + "_resumed.txt"));
    EXPECT_TRUE(resumed.passed());
    EXPECT_EQ(resumed.err, "");
}

TEST(Playthrough, TheSampleFromLooseFiles) {
    playThrough(kThirdGame, sampleGameFiles());
}

TEST(Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(kThirdGame, packAsShipped(sampleGameFiles()));
}

TEST(Playthrough, TheFirstGamesSampleFromLooseFiles) {
    playThrough(kFirstGame, sampleGameFiles(kFirstGame.game));
}

TEST(Playthrough, TheFirstGamesSamplePackedAsAGameShips) {
    playThrough(kFirstGame, packAsShipped(sampleGameFiles(kFirstGame.game)));
}

}  // namespace
}  // namespace kestrel::test
