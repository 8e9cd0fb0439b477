#include "games/zephyr/embedded_font.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "gfx/text/font.h"
#include "gfx/text/font_format.h"

namespace kestrel::games::zephyr {
namespace {

namespace fs = std::filesystem;

/// Larger files are not read.
constexpr std::uintmax_t kMaxExecutableSize = 64 * 1024 * 1024;
/// A font is looked for within this many bytes from its magic.
constexpr std::size_t kMaxFontWindow = 76844;
constexpr std::string_view kFontName = "__EMBEDDED";

bool isExecutableName(const fs::path& path) {
    const fs::path extension = path.extension();
    return extension == ".exe" || extension == ".EXE";
}

/// In the order the listing gives them. A listing that fails keeps what it found before.
void addCandidates(const fs::path& folder, std::vector<fs::path>& candidates) {
    const bool bundle = folder.filename() == "MacOS";
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored)) continue;
        if (bundle || isExecutableName(entry->path())) candidates.push_back(entry->path());
    }
}

std::shared_ptr<gfx::text::Font> fontIn(ByteView bytes) {
    const std::string_view text = asText(bytes);
    for (std::size_t at = text.find(gfx::text::mvc4::kMagic); at != std::string_view::npos;
         at = text.find(gfx::text::mvc4::kMagic, at + 1)) {
        // Checked where it lies, so that a file full of stray magic costs no copies.
        const ByteView window = bytes.subspan(at, std::min(kMaxFontWindow, bytes.size() - at));
        const std::size_t size = gfx::text::measureFont(window);
        if (size == 0) continue;
        const ByteView font = window.first(size);
        if (auto parsed = gfx::text::parseFont(Bytes(font.begin(), font.end()), std::string(kFontName))) return parsed;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<gfx::text::Font> findEmbeddedFont(std::string_view root) {
    const fs::path data = hostPath(root);
    std::vector<fs::path> candidates;
    addCandidates(data / "..", candidates);
    addCandidates(data / ".." / ".." / "MacOS", candidates);

    for (const fs::path& candidate : candidates) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(candidate, error);
        if (error || size > kMaxExecutableSize) continue;
        const std::optional<Bytes> bytes = readWholeFile(candidate);
        if (!bytes || bytes->size() < gfx::text::mvc4::kMagic.size()) continue;
        if (auto font = fontIn(*bytes)) return font;
    }
    return nullptr;
}

}  // namespace kestrel::games::zephyr
