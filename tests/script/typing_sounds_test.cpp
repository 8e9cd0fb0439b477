/*
 * Checks that a number is wrapped by the count of files and the result named from one: 16838 % 7
 * is 3, hence typing_04, while a count of zero gives an empty name.
 */
#include "script/typing_sounds.h"

#include <gtest/gtest.h>

namespace kestrel::script {
namespace {

TEST(TypingSounds, NumberTheFilesFromOneInTwoDigits) {
    const TypingSounds sounds{"sfx/typing_", 7, ".ogg"};
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0, "sfx/typing_01.ogg"}, {6, "sfx/typing_07.ogg"}, {7, "sfx/typing_01.ogg"}, {16838, "sfx/typing_04.ogg"}};
    for (const auto& [number, file] : cases) EXPECT_EQ(sounds.fileFor(number), file) << number;

    EXPECT_EQ((TypingSounds{"t", 12, ""}.fileFor(10)), "t11");
    EXPECT_EQ((TypingSounds{"t", 0, ".ogg"}.fileFor(3)), "");
}

}  // namespace
}  // namespace kestrel::script
