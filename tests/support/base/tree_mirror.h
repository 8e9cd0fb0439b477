#pragma once

#include <filesystem>
#include <string>

namespace kestrel::test {

/// Makes `to` hold what `from` holds, a folder tree or a single file, while a game may be playing from `to`: such a
/// game never finds a file of both missing, nor reads part of one. A file that is the same already is left as it is,
/// one that is new or differs is written beside its place and renamed over it, and only then is what `from` lacks
/// taken away. False, with the path that failed in `error`, when something cannot be read or written; `to` then holds
/// each file whole, old or new.
bool mirrorTree(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace kestrel::test
