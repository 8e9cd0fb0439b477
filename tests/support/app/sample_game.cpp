/*
 * Builds the sample games as lists of named contents in memory. A sample's tree is read from disk
 * and put behind its fonts, and the spin-off also gets an executable and a score file. Such a list
 * can be written into a scenario as it is, or first go through `packAsShipped`, which sorts the
 * files by name into loose ones, sounds and the rest, and converts scripts and XML on the way to
 * the archive.
 */
#include "support/app/sample_game.h"

#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "assets/asset_path.h"
#include "base/files.h"
#include "base/paths.h"
#include "sdk/user/hiscore_tables.h"
#include "support/app/scenario.h"
#include "support/assets/asset_writers.h"
#include "support/base/project_paths.h"
#include "support/gfx/test_fonts.h"
#include "support/lua/chunk_converter.h"

namespace kestrel::test {
namespace {

constexpr std::string_view kSoundFolder = "aurel/audio/";
/// The second game's logo offers nine fonts; its sample gives them all the one face.
constexpr std::string_view kLogoFonts[] = {"baldur", "bolton",     "caliban",       "edda",       "fertigo",
                                           "fontin", "humanistic", "noir-et-blanc", "romanuncial"};

std::vector<TestFile> sampleFonts(std::string_view sample) {
    // The spin-off's font travels inside its executable.
    if (sample == "zephyr") return {};
    if (sample != "orv2") return {{"fonts/fertigo.mvec", fontFile(Typeface::kSerif)}};
    std::vector<TestFile> fonts;
    for (const std::string_view font : kLogoFonts) {
        fonts.emplace_back("fonts/" + std::string(font) + ".mvec", fontFile(Typeface::kSerif));
    }
    return fonts;
}

// The name's ending picks the conversion, and the name itself stays: "ui/mainloop.lua" keeps that
// name though its content is now a precompiled chunk.
TestFile asShipped(const TestFile& file) {
    const std::string_view text = asText(file.content);
    // Lua reads a chunk name that starts with "@" as a file name, so its messages can still point
    // to the script.
    if (file.name.ends_with(".lua")) return {file.name, precompile(text, "@" + file.name)};
    if (file.name.ends_with(".xml")) return {file.name, writeZxml(text)};
    return file;
}

}  // namespace

std::vector<TestFile> sampleGameFiles(std::string_view sample) {
    const std::filesystem::path root = sourcePath("samples/" + std::string(sample));
    std::vector<TestFile> files = sampleFonts(sample);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Names are relative to the sample's root and use forward slashes on every system, because
        // `packAsShipped` compares them with "settings.xml" and "aurel/audio/".
        const std::string name = assets::withForwardSlashes(utf8Path(entry.path().lexically_relative(root)));
        // A file that cannot be read makes `value()` throw, so a tree is never returned with a
        // gap.
        files.emplace_back(name, readWholeFile(entry.path()).value());
    }
    return files;
}

std::vector<TestFile> spinOffSampleFiles() {
    return sampleGameFiles("zephyr");
}

Bytes spinOffExecutable() {
    return executableWithFont(fontFile(Typeface::kSans));
}

std::string spinOffFiledScores() {
    sdk::HiscoreTables tables;
    const std::tuple<const char*, const char*, double> scores[] = {
        {"zephyrrun_storymode", "Cleo", 9100},   {"zephyrrun_storymode", "Anna", 4000},
        {"zephyrrun_endlesseasy", "Anna", 1200}, {"zephyrrun_endlessmedium", "Ben", 700},
        {"zephyrrun_endlesshard", "Cleo", 3000}, {"zephyrrun_endlesshard", "Dev", 2500}};
    for (const auto& [table, name, score] : scores) {
        // A refused score throws at once, as the test would otherwise start from a table that
        // lacks it.
        if (!tables.add(table, name, score, "", "")) throw std::logic_error(std::string("score refused: ") + name);
    }
    return tables.serialize();
}

void writeSpinOff(const Scenario& game, const std::vector<TestFile>& files) {
    for (const TestFile& file : files) game.write(file);
    // `game.write` puts files below "assets/", while this goes through the folder itself and so
    // lands one level up, beside that tree.
    game.folder().write("ZephyrRun.exe", spinOffExecutable());
}

std::vector<TestFile> packAsShipped(const std::vector<TestFile>& files) {
    std::vector<TestFile> tree;
    std::vector<TestFile> sounds;
    std::vector<TestFile> packed;
    for (const TestFile& file : files) {
        if (file.name == "settings.xml") {
            tree.push_back(file);
        } else if (file.name.starts_with(kSoundFolder)) {
            // The archive knows a sound without its folder: "aurel/audio/spin.ogg" is stored as
            // "spin.ogg".
            sounds.emplace_back(file.name.substr(kSoundFolder.size()), file.content);
        } else {
            packed.push_back(asShipped(file));
        }
    }
    // The second game plays its sounds as files, and has no archive of them.
    if (!sounds.empty()) tree.emplace_back("aurel/sounds.aur", writeAur(sounds));
    tree.emplace_back("assets.twp", writeTwp(packed));
    return tree;
}

}  // namespace kestrel::test
