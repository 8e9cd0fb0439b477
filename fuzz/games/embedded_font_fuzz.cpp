#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/bytes.h"
#include "games/zephyr/embedded_font.h"
#include "gfx/text/font.h"
#include "gfx/text/font_format.h"

namespace fs = std::filesystem;

namespace {

/// A game's data folder with its executable beside it, made once for every input.
const fs::path& gameFolder() {
    static const fs::path folder = [] {
        const fs::path top = fs::temp_directory_path() / ("embedded-font-fuzz-" + std::to_string(getpid()));
        fs::create_directories(top / "data");
        return top;
    }();
    return folder;
}

}  // namespace

// Whatever the executable holds, a font is found only where the magic is, each check of a magic stays within the
// bytes it is given, and a font that is found can be measured.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    const std::string_view text = asText({data, size});
    std::ofstream(gameFolder() / "Game.exe", std::ios::binary | std::ios::trunc).write(text.data(), text.size());

    const auto font = games::zephyr::findEmbeddedFont((gameFolder() / "data").string());
    const std::size_t magic = text.find(gfx::text::mvc4::kMagic);
    if (font && magic == std::string_view::npos) std::abort();
    for (std::size_t at = magic; at != std::string_view::npos; at = text.find(gfx::text::mvc4::kMagic, at + 1)) {
        if (gfx::text::measureFont(ByteView(data + at, size - at)) > size - at) std::abort();
    }
    if (font && !(font->ascent() > 0 && font->descent() >= 0)) std::abort();
    return 0;
}
