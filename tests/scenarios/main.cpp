// Besides GoogleTest's own options this program takes the name of one of its source files, and then runs only the
// tests of that file. That lets ctest run the files side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string filterForFile(const std::string& file) {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::string filter;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (std::string_view(test.file()).ends_with("scenarios/" + file)) {
                filter.append(suite.name()).append(".").append(test.name()).append(":");
            }
        }
    }
    return filter;
}

}  // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        const std::string filter = filterForFile(argv[1]);
        if (filter.empty()) {
            std::fprintf(stderr, "no tests in '%s'\n", argv[1]);
            return 1;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    return RUN_ALL_TESTS();
}
