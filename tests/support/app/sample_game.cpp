#include "support/app/sample_game.h"

#include <filesystem>

#include "assets/asset_path.h"
#include "base/files.h"
#include "base/paths.h"
#include "support/assets/asset_writers.h"
#include "support/base/project_paths.h"
#include "support/gfx/test_fonts.h"
#include "support/lua/chunk_converter.h"

namespace kestrel::test {
namespace {

constexpr std::string_view kSoundFolder = "aurel/audio/";

TestFile asShipped(const TestFile& file) {
    const std::string_view text = asText(file.content);
    if (file.name.ends_with(".lua")) return {file.name, precompile(text, "@" + file.name)};
    if (file.name.ends_with(".xml")) return {file.name, writeZxml(text)};
    return file;
}

void addTree(std::string_view folder, std::vector<TestFile>& files) {
    const std::filesystem::path root = sourcePath(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = assets::withForwardSlashes(utf8Path(entry.path().lexically_relative(root)));
        files.emplace_back(name, readWholeFile(entry.path()).value());
    }
}

}  // namespace

std::vector<TestFile> sampleGameFiles() {
    std::vector<TestFile> files{{"fonts/fertigo.mvec", fontFile(Typeface::kSerif)}};
    addTree("samples/orv3", files);
    return files;
}

std::vector<TestFile> spinOffSampleFiles() {
    std::vector<TestFile> files;
    addTree("samples/zephyr", files);
    return files;
}

Bytes spinOffExecutable() {
    return executableWithFont(fontFile(Typeface::kSans));
}

std::vector<TestFile> packAsShipped(const std::vector<TestFile>& files) {
    std::vector<TestFile> tree;
    std::vector<TestFile> sounds;
    std::vector<TestFile> packed;
    for (const TestFile& file : files) {
        if (file.name == "settings.xml") {
            tree.push_back(file);
        } else if (file.name.starts_with(kSoundFolder)) {
            sounds.emplace_back(file.name.substr(kSoundFolder.size()), file.content);
        } else {
            packed.push_back(asShipped(file));
        }
    }
    tree.emplace_back("aurel/sounds.aur", writeAur(sounds));
    tree.emplace_back("assets.twp", writeTwp(packed));
    return tree;
}

}  // namespace kestrel::test
