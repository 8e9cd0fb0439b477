#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "support/base/temp_folder.h"
#include "support/base/tree_mirror.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

// A second name for the file that `path` names now, so that a later look can tell whether the same file is still
// there and what it holds.
fs::path keepLink(const TempFolder& folder, const std::string& path, const std::string& name) {
    fs::path link = folder.path("links/" + name);
    fs::create_directories(link.parent_path());
    fs::create_hard_link(folder.path(path), link);
    return link;
}

TEST(TreeMirror, LeavesWhatIsTheSameAndReplacesEachOtherFileWhole) {
    const TempFolder folder;
    folder.write("from/a/same.png", "same");
    folder.write("from/a/changed.png", "old");
    folder.write("from/gone.txt", "gone");
    folder.write("from/folder_then_file/inner.txt", "inner");
    std::string error;
    ASSERT_TRUE(mirrorTree(folder.path("from"), folder.path("to"), error)) << error;
    const fs::path same = keepLink(folder, "to/a/same.png", "same");
    const fs::path changed = keepLink(folder, "to/a/changed.png", "changed");

    folder.write("from/a/changed.png", "new");
    fs::remove(folder.path("from/gone.txt"));
    fs::remove_all(folder.path("from/folder_then_file"));
    folder.write("from/folder_then_file", "a file now");
    folder.write("from/c/added.txt", "added");
    ASSERT_TRUE(mirrorTree(folder.path("from"), folder.path("to"), error)) << error;

    // A game that plays from the tree meanwhile never misses the file that stayed the same.
    EXPECT_TRUE(fs::equivalent(same, folder.path("to/a/same.png")));
    // A game that opened the changed file before reads the old one whole, and the next open gives the new one.
    EXPECT_EQ(folder.read("links/changed"), "old");
    EXPECT_EQ(folder.read("to/a/changed.png"), "new");
    EXPECT_FALSE(fs::equivalent(changed, folder.path("to/a/changed.png")));
    EXPECT_EQ(folder.read("to/folder_then_file"), "a file now");
    EXPECT_EQ(folder.read("to/c/added.txt"), "added");
    EXPECT_FALSE(folder.has("to/gone.txt"));
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path("to"))) {
        names.push_back(entry.path().lexically_relative(folder.path("to")).generic_string());
    }
    std::ranges::sort(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"a", "a/changed.png", "a/same.png", "c", "c/added.txt", "folder_then_file"}));
}

TEST(TreeMirror, AFileMirrorsOntoAFile) {
    const TempFolder folder;
    folder.write("made/game.exe", "font inside");
    std::string error;
    ASSERT_TRUE(mirrorTree(folder.path("made/game.exe"), folder.path("game.exe"), error)) << error;
    EXPECT_EQ(folder.read("game.exe"), "font inside");
    EXPECT_FALSE(mirrorTree(folder.path("made/missing.exe"), folder.path("game.exe"), error));
    EXPECT_NE(error.find("missing.exe"), std::string::npos) << error;
    EXPECT_EQ(folder.read("game.exe"), "font inside");
}

// What a game sees that reads the tree while the build lays it out again and again, each time with every file
// changed: every read finds the file, and finds it whole.
TEST(TreeMirror, AGameReadingMeanwhileFindsEveryFileWhole) {
    constexpr int kFiles = 8;
    constexpr std::size_t kFileSize = 64 * 1024;
    constexpr int kRounds = 60;
    const TempFolder folder;
    const auto contentOf = [&](char version, int file) {
        return std::string(kFileSize, static_cast<char>(version + file));
    };
    const auto nameOf = [](int file) { return "pictures/picture" + std::to_string(file) + ".png"; };
    for (int file = 0; file < kFiles; ++file) {
        folder.write("one/" + nameOf(file), contentOf('a', file));
        folder.write("two/" + nameOf(file), contentOf('A', file));
    }
    std::string error;
    ASSERT_TRUE(mirrorTree(folder.path("one"), folder.path("tree"), error)) << error;

    std::atomic<bool> done = false;
    std::atomic<int> passes = 0;
    std::vector<std::string> faults;
    std::jthread game([&] {
        while (!done) {
            for (int file = 0; file < kFiles; ++file) {
                const std::optional<Bytes> bytes = readWholeFile(folder.path("tree/" + nameOf(file)));
                const std::string read = bytes ? std::string(asText(*bytes)) : "";
                if (read != contentOf('a', file) && read != contentOf('A', file)) {
                    faults.push_back(nameOf(file) + (bytes ? " read in part" : " missing"));
                }
            }
            ++passes;
        }
    });
    bool mirrored = true;
    for (int round = 0; mirrored && (round < kRounds || passes < kRounds); ++round) {
        mirrored = mirrorTree(folder.path(round % 2 == 0 ? "two" : "one"), folder.path("tree"), error);
    }
    done = true;
    game.join();
    EXPECT_TRUE(mirrored) << error;
    EXPECT_GE(passes, kRounds);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults.front());
}

}  // namespace
}  // namespace kestrel::test
