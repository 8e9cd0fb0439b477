/*
 * Predicts which files a script will need by scanning its text for quoted strings. filesNamedBy
 * works through a queue that starts with the main script; a literal either names a script, which
 * may join the queue, or goes to the caller's resolver, whose answer joins the result. One `seen`
 * set spans all the scripts, so a literal repeated in any case is handled once.
 */
#include "assets/named_files.h"

#include <algorithm>
#include <set>
#include <utility>

#include "assets/asset_store.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

constexpr std::string_view kScriptExtension = ".lua";

/// The quoted string literals of a Lua text, escapes left as they stand; long brackets are not looked into.
std::vector<std::string_view> stringLiterals(std::string_view text) {
    std::vector<std::string_view> literals;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "--") == 0) {
            at = std::min(text.find('\n', at), text.size());
            continue;
        }
        const char quote = text[at];
        if (quote != '"' && quote != '\'') continue;
        const std::size_t start = at + 1;
        std::size_t end = start;
        while (end < text.size() && text[end] != quote && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
        // An escape moves two bytes, so a backslash at the very end can put `end` one past the
        // size. A literal left open ends the scan, and those found before it are kept.
        if (end >= text.size() || text[end] != quote) return literals;
        literals.push_back(text.substr(start, end - start));
        at = end;
    }
    return literals;
}

}  // namespace

std::vector<std::string> filesNamedBy(const AssetStore& store, std::string_view scriptPath, const NameResolver& resolve,
                                      std::size_t most) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    std::vector<std::string> scripts{std::string(scriptPath)};
    for (std::size_t next = 0; next < scripts.size() && files.size() < most; ++next) {
        // The literals are views into `text`, so it must live until the inner loop ends.
        const std::optional<std::string> text = store.readText(scripts[next]);
        if (!text) continue;
        for (const std::string_view literal : stringLiterals(*text)) {
            if (literal.empty() || !seen.insert(asciiLower(literal)).second) continue;
            if (endsWithIgnoreCase(literal, kScriptExtension)) {
                // Only the main script's own names are followed: deeper scripts belong to later screens.
                if (next == 0 && store.exists(literal)) scripts.emplace_back(literal);
                continue;
            }
            std::optional<std::string> file = resolve(literal);
            // Different literals may resolve to one file, which `seen` cannot notice.
            if (!file || std::ranges::find(files, *file) != files.end()) continue;
            files.push_back(std::move(*file));
            // Leaves the inner loop only; the outer condition then stops the queue.
            if (files.size() == most) break;
        }
    }
    return files;
}

}  // namespace kestrel::assets
