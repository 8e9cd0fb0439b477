#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/geometry.h"
#include "gfx/image.h"
#include "support/app/program.h"
#include "support/assets/test_assets.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {

/// A game tree, a user folder and an application-data folder for runs of the real program, all in a temporary folder
/// with a name that is not ASCII. They last from one run to the next.
///
///     Scenario game{{"ui/mainloop.lua", "..."}};
///     EXPECT_TRUE(game.play("click 400 320\n expect-label money $5,000").passed());
class Scenario {
public:
    /// The tree starts with these files, and with a `settings.xml` of the third game unless they bring another.
    Scenario(std::initializer_list<TestFile> files = {});

    /// Adds or replaces a file of the tree.
    void write(const TestFile& file) const;

    /// A headless run of the tree with the user folder that follows the test script. `arguments` come last.
    RunResult play(std::string_view script, const Arguments& arguments = {}) const;
    /// The same, for a caller that acts while it runs.
    Program start(std::string_view script, const Arguments& arguments = {}) const;
    /// The arguments of such a run, with the script written into the folder, for a caller that starts it itself.
    Arguments commandLine(std::string_view script, const Arguments& arguments = {}) const;
    /// A run with these arguments and no others.
    RunResult run(const Arguments& arguments) const;

    /// Holds "assets/", "user/" and "appdata/", and whatever else a test writes.
    const TempFolder& folder() const { return folder_; }
    /// A full path in that folder, for an argument or a script's line: `"screenshot " + game.path("shot.png")`.
    std::string path(std::string_view relative) const { return folder_.utf8(relative); }
    /// Decodes a screenshot in that folder; throws when there is none.
    gfx::ImageData image(std::string_view relative) const;

    /// At first it points APPDATA into the folder and picks SDL's dummy drivers, so that a run that is not headless
    /// touches no real saves, screen or speakers.
    Environment environment;
    /// The program that the runs start: the built one, or a copy of it.
    std::filesystem::path program = programPath();

private:
    TempFolder folder_;
};

/// The lines of a test script that move the pointer onto the place, give the hover a moment and click there.
std::string clickAt(int x, int y);
/// The line that opens a modal window from the game's command queue, as a script of the game would.
std::string openModal(std::string_view script);

/// A file of `tests/scenarios/`.
std::string scenarioFile(const std::string& name);

/// The script with each "{name}" replaced by that name's path in the scenario's folder, for its screenshots.
std::string withScenarioPaths(const Scenario& game, std::string script);

/// Whether the window dumps of a run, each line only where it first appears, are those recorded in the scenario file
/// `recorded`. They hold for every system, and for both forms of a game's files. A difference is written to the build
/// folder under the same name.
testing::AssertionResult dumpsAsRecorded(const RunResult& run, const std::string& recorded);

/// Where on the canvas the first window of a run's dumps whose line holds `window` lies (its type and quoted name, such
/// as `Button "spin"`, or another part of its line): its rectangle moved by those of the windows it lies in. Nothing
/// when no dump holds such a line.
std::optional<gfx::RectI> dumpedCanvasRect(std::string_view output, std::string_view window);

}  // namespace kestrel::test
