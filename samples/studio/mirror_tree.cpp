// Lays a sample's tree, or a single file of it, out in the build folder from where it was made. A game may be playing
// from that folder meanwhile, so it must never find a file missing or half written.

#include <cstdio>

#include "base/paths.h"
#include "support/base/tree_mirror.h"

int main(int argc, char** argv) {
    using namespace kestrel;
    if (argc != 3) {
        std::fputs("usage: mirror_tree <from> <to>\n", stderr);
        return 2;
    }
    std::string error;
    if (test::mirrorTree(hostPath(argv[1]), hostPath(argv[2]), error)) return 0;
    std::fprintf(stderr, "mirror_tree: %s\n", error.c_str());
    return 1;
}
