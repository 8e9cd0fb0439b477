#include <stb_image.h>

#include <string>
#include <utility>

#include "base/files.h"
#include "bench/support/bench.h"
#include "gfx/image.h"
#include "support/base/project_paths.h"
#include "support/gfx/png_writer.h"

namespace kestrel::bench {
namespace {

/// The title pictures of the second game and the spin-off, which their first screens wait for.
void measureTitlePictures() {
    constexpr double kMostOfStb = 0.8;
    const std::pair<const char*, const char*> pictures[] = {{"orv2 title", "samples/orv2/image/title.png"},
                                                            {"zephyr menu", "samples/zephyr/images/menu_back.png"}};
    for (const auto& [name, path] : pictures) {
        const Bytes file = readWholeFile(test::sourcePath(path)).value();
        compare(
            std::string("decoding the ") + name + " picture / with stb alone", [&] { (void)gfx::decodePixels(file); },
            [&] { (void)gfx::decodeWithStb(file); }, kMostOfStb);

        const Bytes data = test::zlibStreamOf(file);
        const gfx::DecodedImage image = gfx::decodePixels(file);
        Bytes rows(image.pixels().size() + static_cast<std::size_t>(image.height));
        const auto inflate = [&] {
            (void)stbi_zlib_decode_buffer(reinterpret_cast<char*>(rows.data()), static_cast<int>(rows.size()),
                                          reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
        };
        compare("  stb's inflating alone / our whole decode", inflate, [&] { (void)gfx::decodePixels(file); });
    }
}

const Registration kTitlePictures(measureTitlePictures);

}  // namespace
}  // namespace kestrel::bench
