/*
 * Measures what mounting an asset tree costs in memory and in time. Each mount builds a store over
 * a temporary folder and checks its file count, so one that misses files cannot pass as a fast
 * one. Memory is the rise of the process's peak over one big archive; time is set against a bare
 * directory walk and against a tree of a tenth the size.
 */
#include <sys/resource.h>

#include <stdexcept>

#include "assets/asset_store.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "bench/support/bench.h"
#include "support/base/temp_folder.h"

namespace kestrel::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileCount = 20'000;
constexpr std::size_t kFilesPerFolder = 100;

double peakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the factor.
    return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

void mount(const test::TempFolder& tree, std::size_t expectedCount) {
    if (assets::AssetStore(tree.utf8()).fileCount() != expectedCount) throw std::logic_error("files are missing");
}

void measureArchiveMemory() {
    constexpr std::uint32_t kSize = 128 << 20;
    const test::TempFolder tree;
    // Grown on disk, so that making it does not raise the peak.
    tree.write("assets.twp", ByteWriter().text("TWPK").u32(1).u8(1).text("a").u32(0).u32(kSize).data);
    fs::resize_file(tree.path("assets.twp"), kSize);

    const double before = peakMemoryBytes();
    mount(tree, 2);
    // A rise of 134.4 MiB for the 128 MiB archive would count as 1.05 copies, just within the
    // limit.
    reportAmount("assets: peak memory of mounting a 128 MiB archive", (peakMemoryBytes() - before) / kSize, 1.1,
                 "copies");
}

void fill(const test::TempFolder& tree, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t folder = i / kFilesPerFolder;
        // File 12345 falls in folder 123 and so becomes Images6/Scene123/Picture_12345.png.
        tree.write(format("Images%zu/Scene%zu/Picture_%zu.png", folder / 20, folder, i), "");
    }
}

void measureLooseFiles() {
    const test::TempFolder large;
    const test::TempFolder small;
    fill(large, kFileCount);
    fill(small, kFileCount / 10);

    const auto mountLarge = [&] { mount(large, kFileCount); };
    const auto walk = [&] {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(large.path())) count += entry.is_regular_file();
        if (count != kFileCount) throw std::logic_error("files are missing");
    };
    compare("assets: mount 20,000 files / a bare walk", mountLarge, walk, 3);
    // Ten times the files may take 15 times as long: room for slightly more than linear growth,
    // while quadratic growth would come near 100.
    compare(
        "assets: mount 20,000 files / 2,000", mountLarge, [&] { mount(small, kFileCount / 10); }, 15);
}

// The peak only ever rises, so it is measured first.
const Registration kArchiveMemory(measureArchiveMemory);
const Registration kLooseFiles(measureLooseFiles);

}  // namespace
}  // namespace kestrel::bench
