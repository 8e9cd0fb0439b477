#pragma once

#include <string>
#include <vector>

namespace kestrel::test {

/// A Lua source file that the repository carries.
struct Script {
    /// Relative to the repository's root, with forward slashes.
    std::string path;
    std::string text;
};

/// The samples' scripts, the engine's own chunks and the runtime's test and benchmark programs, sorted by path.
std::vector<Script> scriptCorpus();

}  // namespace kestrel::test
