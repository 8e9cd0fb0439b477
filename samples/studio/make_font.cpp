// Writes the sample game's font to the file that its argument names.

#include "base/files.h"
#include "support/gfx/test_fonts.h"

int main(int argc, char** argv) {
    using namespace kestrel;
    return argc == 2 && writeWholeFile(argv[1], test::fontFile(test::Typeface::kSerif)) ? 0 : 1;
}
