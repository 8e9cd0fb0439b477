#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.c>

#include <stdexcept>
#include <string>

#include "base/files.h"
#include "base/format.h"
#include "bench/support/bench.h"
#include "games/zephyr/embedded_font.h"
#include "games/zephyr/module.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/sound/zephyr_sound.h"
#include "games/zephyr/zephyr_world.h"
#include "support/app/sample_game.h"
#include "support/audio/audio_fixture.h"
#include "support/base/temp_folder.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

/// Values that each name all of them, themselves included, by value.
void measureSelfReferences() {
    constexpr int kValues = 6;
    std::string xml = "<values>";
    for (int i = 0; i < kValues; ++i) {
        xml += format("<value name='v%d' value='1' max='1e300'>", i);
        for (int j = 0; j < kValues; ++j) xml += format("<modify byval='v%d'/>", j);
        xml += "</value>";
    }
    xml += "<value name='plain' value='1'/></values>";
    games::zephyr::ProgressStore progress;
    games::zephyr::ManagedValueStore values(progress);
    values.loadText(xml);
    // What the chain comes to, worked out by depth: each level adds the six below it.
    double expected = 1;
    for (int depth = 0; depth < games::zephyr::ManagedValueStore::kMaxDepth - 1; ++depth)
        expected = 1 + kValues * expected;
    if (values.getReal("v0", 0) != expected) throw std::logic_error("the chain reads wrong");

    double sink = 0;
    compare(
        "zephyr: a value that six name back / a plain value", [&] { sink += values.getReal("v0", 0); },
        [&] { sink += values.getReal("plain", 0); }, 200);
    if (sink == 0) throw std::logic_error("nothing was read");
}

void measureProgressWrites() {
    test::HeadlessCanvas canvas;
    test::ScriptFixture game(&canvas.renderer());
    for (const test::TestFile& file : test::spinOffSampleFiles()) game.assets.write(file.name, file.content);
    game.start(games::zephyr::module());
    game.run("CreateNewUser('Ann')");
    games::zephyr::ZephyrWorld& world = *games::zephyr::findZephyrWorld(game.context);
    // A player well into the story: every level, location and a few hundred more.
    for (int level = 1; level <= 60; ++level) world.levels.recordResult(level, 1000.0 * level);
    for (int i = 0; i < 300; ++i) world.progress.setString(format("upgrade.iquitos.item%d", i), "1");
    int frame = 0;
    const Work write = [&] {
        world.progress.setInt("frame", ++frame);
        if (!world.saveProgress()) throw std::runtime_error("the progress file was not written");
    };
    const Work headlessFrame = [&] {
        game.frame();
        canvas.window().beginFrame();
        game.manager.draw(canvas.renderer());
        canvas.window().present();
    };
    // The write goes through to the disk before it replaces the file, and that is most of its time.
    compare("zephyr: write the progress file / a headless frame", write, headlessFrame, 5);
}

void measureFontScan() {
    constexpr std::size_t kSize = 64 * 1024 * 1024;
    const test::TempFolder folder;
    folder.write("data/values.xml", "");
    // Every fourth byte begins the magic, and the font comes last.
    Bytes executable;
    executable.reserve(kSize);
    const Bytes font = test::blockFontFile();
    while (executable.size() + 4 + font.size() <= kSize) {
        for (const char c : std::string_view("MVC4")) executable.push_back(static_cast<std::uint8_t>(c));
    }
    executable.insert(executable.end(), font.begin(), font.end());
    folder.write("game.exe", executable);
    executable = {};

    const Work scan = [&] {
        if (!games::zephyr::findEmbeddedFont(folder.utf8("data"))) throw std::logic_error("no font found");
    };
    const Work read = [&] {
        if (!readWholeFile(folder.path("game.exe"))) throw std::runtime_error("the file did not read");
    };
    // Sixteen million candidates, each checked where it lies; none is copied.
    compare("zephyr: find the font in 64 MiB of false magic / read the file", scan, read, 6);
}

void measureMusicStart() {
    test::AudioFixture game;
    games::zephyr::ZephyrSound sound(&game.audio);
    const std::optional<Bytes> file = test::loadTestSound("stereo_44100.ogg");
    int track = 0;
    const Work start = [&] {
        // Two names of one file, so that each call starts a track.
        if (!sound.playMusic(++track % 2 ? "stereo_44100.ogg" : "x/stereo_44100.ogg", true, true)) {
            throw std::runtime_error("no music");
        }
        sound.update(track * 2000.0);
    };
    const Work decode = [&] {
        int channels = 0;
        int rate = 0;
        short* samples = nullptr;
        const int frames =
            stb_vorbis_decode_memory(file->data(), static_cast<int>(file->size()), &channels, &rate, &samples);
        std::free(samples);
        if (frames <= 0) throw std::runtime_error("no frames");
    };
    // A track that is not cached is decoded whole when it starts.
    compare("zephyr: the stall of PlayMusic / decoding its file", start, decode, 1.5);
}

const Registration kSelfReferences(measureSelfReferences);
const Registration kProgressWrites(measureProgressWrites);
const Registration kFontScan(measureFontScan);
const Registration kMusicStart(measureMusicStart);

}  // namespace
}  // namespace kestrel::bench
