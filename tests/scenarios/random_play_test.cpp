#include <gtest/gtest.h>

#include <string_view>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

// Seeded random clicks, drags, keys, text and focus changes on each sample, kept off its quit buttons so that the
// whole time is played. Long runs of the same are scripts/soak's.
TEST(RandomPlay, EachSamplePlaysOnCleanly) {
    for (const char* sample : {"orv1", "orv2", "orv3", "zephyr"}) {
        SCOPED_TRACE(sample);
        const Scenario game;
        for (const TestFile& file : sampleGameFiles(sample)) game.write(file);
        // The spin-off's font travels in the executable beside its data, as it ships.
        if (std::string_view(sample) == "zephyr") game.folder().write("ZephyrRun.exe", spinOffExecutable());
        const RunResult run = game.play("random 15000 20261229 quit yes\n quit");
        EXPECT_TRUE(run.passed());
        EXPECT_TRUE(run.says("[script] random input: "));
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace kestrel::test
