/*
 * Reads and replaces the one-line record in a user folder that names the game it belongs to,
 * treating an unreadable record like a blank one.
 */
#include "sdk/user/folder_game.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "sdk/user/user_folder_layout.h"

namespace kestrel::sdk {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::filesystem::path recordOf(const std::string& folder) {
    return hostPath(folder) / hostPath(kGameFile);
}

}  // namespace

std::optional<std::string> readFolderGame(const std::string& folder) {
    // Without this test, an empty folder would turn the record into a bare relative path.
    if (folder.empty()) return std::nullopt;
    const std::optional<Bytes> bytes = readWholeFile(recordOf(folder));
    if (!bytes) return std::nullopt;
    std::string_view text = asText(*bytes);
    // An editor may have put one there.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Without a line feed, `find` gives `npos` and the whole text counts as the first line.
    const std::string_view game = trim(text.substr(0, text.find('\n')));
    if (game.empty()) return std::nullopt;
    return std::string(game);
}

bool writeFolderGame(const std::string& folder, std::string_view game) {
    return replaceFile(recordOf(folder), asBytes(std::string(game) + '\n'));
}

}  // namespace kestrel::sdk
