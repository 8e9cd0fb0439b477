/*
 * Measures how decoding two sample PNG pictures compares with stb: first the whole decode, which
 * must take at most 0.7 of stb's time, then the inflating alone, which is reported without a
 * limit. The files are read and their streams extracted before the timing, so neither side pays
 * for the disk. The registration at the bottom hands the measurement to the bench's main.
 */
#include <stb_image.h>

#include <string>
#include <utility>

#include "base/files.h"
#include "bench/support/bench.h"
#include "gfx/image.h"
#include "gfx/inflate.h"
#include "support/base/project_paths.h"
#include "support/gfx/png_writer.h"

namespace kestrel::bench {
namespace {

/// The title pictures of the second game and the spin-off, which their first screens wait for.
void measureTitlePictures() {
    constexpr double kMostOfStb = 0.7;
    const std::pair<const char*, const char*> pictures[] = {{"orv2 title", "samples/orv2/image/title.png"},
                                                            {"zephyr menu", "samples/zephyr/images/menu_back.png"}};
    for (const auto& [name, path] : pictures) {
        const Bytes file = readWholeFile(test::sourcePath(path)).value();
        compare(
            std::string("decoding the ") + name + " picture / with stb alone", [&] { (void)gfx::decodePixels(file); },
            [&] { (void)gfx::decodeWithStb(file); }, kMostOfStb);

        const Bytes stream = test::zlibStreamOf(file);
        const gfx::DecodedImage image = gfx::decodePixels(file);
        // Each PNG row opens with a filter byte, so the inflated stream is longer than the pixels
        // by the height: 800 by 600 at 4 bytes a pixel gives 1,920,000 + 600 bytes.
        const std::size_t rowBytes = image.pixels().size() + static_cast<std::size_t>(image.height);
        Bytes rows(rowBytes + gfx::kInflateSlack);
        compare(
            "  its inflating / with stb's inflater",
            [&] {
                (void)gfx::inflateZlib(stream, {rows.data(), rowBytes});
            },
            [&] {
                (void)stbi_zlib_decode_buffer(reinterpret_cast<char*>(rows.data()), static_cast<int>(rowBytes),
                                              reinterpret_cast<const char*>(stream.data()),
                                              static_cast<int>(stream.size()));
            });
    }
}

const Registration kTitlePictures(measureTitlePictures);

}  // namespace
}  // namespace kestrel::bench
