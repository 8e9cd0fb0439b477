// Writes a sample game's font: the third game's as a font file, or with --executable the spin-off's stand-in for its
// executable, which carries the font inside it as the game's own does.

#include <string_view>

#include "base/files.h"
#include "support/gfx/test_fonts.h"

int main(int argc, char** argv) {
    using namespace kestrel;
    if (argc == 2) return writeWholeFile(argv[1], test::fontFile(test::Typeface::kSerif)) ? 0 : 1;
    if (argc == 3 && std::string_view(argv[1]) == "--executable") {
        return writeWholeFile(argv[2], test::executableWithFont(test::fontFile(test::Typeface::kSans))) ? 0 : 1;
    }
    return 2;
}
