/*
 * Walks a fixed list of folders recursively and gathers the text of each readable `.lua` file into
 * one list sorted by path.
 */
#include "support/lua/script_corpus.h"

#include <algorithm>
#include <filesystem>

#include "base/bytes.h"
#include "base/files.h"
#include "support/base/project_paths.h"

namespace kestrel::test {
namespace {

constexpr const char* kFolders[] = {"samples", "src", "tests/lua/programs", "bench/lua/programs", "fuzz/lua"};

}  // namespace

std::vector<Script> scriptCorpus() {
    const std::filesystem::path root = sourcePath("");
    std::vector<Script> scripts;
    for (const char* folder : kFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sourcePath(folder))) {
            if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
            const std::optional<Bytes> text = readWholeFile(entry.path());
            // A file that cannot be read is left out silently, whereas a listed folder that does
            // not exist makes the iterator throw.
            if (!text) continue;
            scripts.push_back({entry.path().lexically_relative(root).generic_string(), std::string(asText(*text))});
        }
    }
    // Directory iteration has no specified order, so sorting keeps the result the same between
    // machines.
    std::ranges::sort(scripts, {}, &Script::path);
    return scripts;
}

}  // namespace kestrel::test
