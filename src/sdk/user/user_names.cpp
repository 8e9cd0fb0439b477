/*
 * Checks player names and derives folder names from them that work on Windows as well as
 * elsewhere. A player name may hold any well-formed text without control characters, so it can be
 * unfit as a path. `sanitizeProfileName` makes it fit in steps whose order matters: replace, trim,
 * shorten, trim again, and last step round device names.
 */
#include "sdk/user/user_names.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel::sdk {
namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxFolderNameLength = 40;

/// Windows drops these from the end of a name, so that "..." would be the folder that holds it.
constexpr std::string_view kDroppedAtTheEnd = ". ";

constexpr std::string_view kDeviceNames[] = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",   "com8",
    "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$",
};

bool isForbiddenInFileName(char c) {
    return c == '\0' || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

/// `sequence` is one byte and the continuation bytes that follow it.
bool isWellFormed(std::string_view sequence) {
    // Indexed by sequence length: the lead byte carries 7, 5, 4 or 3 bits of the code point for
    // one to four bytes.
    constexpr char32_t kLeadMasks[] = {0x7F, 0x1F, 0x0F, 0x07};
    if (sequence.size() > std::size(kLeadMasks)) return false;
    char32_t codePoint = sequence[0] & kLeadMasks[sequence.size() - 1];
    // Each further byte adds six bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. The overlong C0 80 gives
    // 0, which encodes as a single byte and so fails the comparison below.
    for (const char c : sequence.substr(1)) codePoint = (codePoint << 6) | (c & 0x3F);
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;

    // Only the shortest form with the right lead byte comes out the same.
    std::string encoded;
    appendUtf8(encoded, codePoint);
    return encoded == sequence;
}

std::string replaceForbidden(std::string_view name) {
    std::string result;
    for (const char c : name) {
        // Runs of dots shrink to one, so "a..b" becomes "a.b".
        if (c == '.' && result.ends_with('.')) continue;
        result += isAsciiControl(c) || isForbiddenInFileName(c) ? '_' : c;
    }
    return result;
}

void trimEnd(std::string& name) {
    // If nothing but dots and spaces is found, `npos + 1` wraps to 0 and the whole name is erased.
    name.erase(name.find_last_not_of(kDroppedAtTheEnd) + 1);
}

void avoidDeviceName(std::string& name) {
    // Only the part before the first dot matters: "con.txt" becomes "con_.txt".
    const std::string stem = name.substr(0, name.find('.'));
    if (isDeviceName(stem)) name.insert(stem.size(), "_");
}

}  // namespace

bool isValidUserName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || std::ranges::any_of(name, isAsciiControl)) return false;
    while (!name.empty()) {
        const std::size_t length = nextUtf8(name, 0);
        if (!isWellFormed(name.substr(0, length))) return false;
        name.remove_prefix(length);
    }
    return true;
}

std::string sanitizeProfileName(std::string_view name) {
    std::string folder = replaceForbidden(name);
    trimEnd(folder);
    folder.erase(0, folder.find_first_not_of(' '));
    if (folder.size() > kMaxFolderNameLength) {
        // Cuts at the start of a character, not inside one, and leaves at most 40 bytes. The cut
        // may expose a dot or space at the end, hence the second trim.
        folder.erase(previousUtf8(folder, kMaxFolderNameLength + 1));
        trimEnd(folder);
    }
    if (folder.empty()) return "user";
    // Runs last because trimming or cutting can itself produce a device name. The inserted
    // underscore can bring a 40-byte name to 41.
    avoidDeviceName(folder);
    return folder;
}

bool isDeviceName(std::string_view stem) {
    return std::ranges::count(kDeviceNames, asciiLower(stem)) > 0;
}

bool isSafeProfileId(std::string_view id) {
    // The test of the last character also refuses "." and "..", which would name a folder outside
    // the intended one.
    return !id.empty() && kDroppedAtTheEnd.find(id.back()) == std::string_view::npos &&
           std::ranges::none_of(id, isForbiddenInFileName);
}

}  // namespace kestrel::sdk
