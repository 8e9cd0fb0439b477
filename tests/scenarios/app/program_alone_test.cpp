#include <gtest/gtest.h>

#include <filesystem>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

struct Sample {
    const char* name;
    const char* firstWindow;
};

constexpr Sample kSamples[] = {{"orv1", "ui/players.lua"},
                               {"orv2", "ui/mainmenu.lua"},
                               {"orv3", "ui/mainmenu.lua"},
                               {"zephyr", "scripts/mainmenu.lua"}};

// A player copies the program alone into a folder of their own: it needs no library beside it, and leaves nothing
// there.
TEST(TheProgram, CopiedAloneIntoAnEmptyFolderPlaysEverySample) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        Scenario game;
        for (const TestFile& file : sampleGameFiles(sample.name)) game.write(file);
        const std::filesystem::path folder = game.folder().path("alone");
        std::filesystem::create_directory(folder);
        game.program = folder / programPath().filename();
        std::filesystem::copy_file(programPath(), game.program);

        const RunResult run = game.play(std::string("expect-window ") + sample.firstWindow + "\nquit\n");
        EXPECT_TRUE(run.passed());
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    }
}

}  // namespace
}  // namespace kestrel::test
