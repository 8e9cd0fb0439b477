/*
 * Lays out a game tree in a temporary folder, runs the real program on it and reads back what the
 * run left. `play` waits on what `start` returns, and `start` takes its arguments from
 * `commandLine`, which writes the script to the one file "script.txt", so a later call replaces
 * the script of an earlier one. The free functions compose script lines or read window dumps,
 * which are the output lines that begin with a space; their indent tells how deep a window lies.
 */
#include "support/app/scenario.h"

#include <charconv>
#include <set>
#include <stdexcept>
#include <vector>

#include "base/bytes.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "support/assets/asset_writers.h"
#include "support/base/project_paths.h"

namespace kestrel::test {
namespace {

// The order of first appearance is kept. A window that has changed between two dumps gives a line
// with another text, so both of its lines stay.
std::string dumpedLines(std::string_view output) {
    std::set<std::string_view> seen;
    std::string lines;
    for (const std::string_view line : split(output, '\n')) {
        if (line.starts_with(' ') && seen.insert(line).second) lines.append(line).append("\n");
    }
    return lines;
}

std::size_t indentOf(std::string_view line) {
    return line.find_first_not_of(' ');
}

/// The "rect=x,y,w,h" of a dumped window's line.
std::optional<gfx::RectI> rectOf(std::string_view line) {
    const std::size_t at = line.find(" rect=");
    if (at == std::string_view::npos) return std::nullopt;
    int values[4] = {};
    // The 6 is the length of " rect=", so parsing starts at the first number.
    const char* next = line.data() + at + 6;
    const char* const end = line.data() + line.size();
    for (int& value : values) {
        const auto [stop, error] = std::from_chars(next, end, value);
        if (error != std::errc()) return std::nullopt;
        next = stop + 1;
    }
    return gfx::RectI{values[0], values[1], values[2], values[3]};
}

}  // namespace

std::optional<gfx::RectI> dumpedCanvasRect(std::string_view output, std::string_view window) {
    std::vector<std::string_view> lines;
    for (const std::string_view line : split(output, '\n')) {
        if (line.starts_with(' ')) lines.push_back(line);
    }
    for (std::size_t found = 0; found < lines.size(); ++found) {
        if (lines[found].find(window) == std::string_view::npos) continue;
        std::optional<gfx::RectI> rect = rectOf(lines[found]);
        // The first line that matches decides: if it has no rectangle, later matches are not
        // tried.
        if (!rect) return std::nullopt;
        // A window's parent is the nearest window above it that lies further out; the modal roots lie furthest out.
        constexpr std::size_t kRootIndent = 2;
        std::size_t indent = indentOf(lines[found]);
        // Walks upwards from the line before the match, and each parent found lowers `indent`, so
        // siblings and their children are passed over. A window at 5,5 with indent 6, below a
        // parent at 10,20 with indent 4 and a root at 100,50 with indent 2, ends up at 115,75.
        for (std::size_t above = found; above-- > 0 && indent > kRootIndent;) {
            if (indentOf(lines[above]) >= indent) continue;
            const std::optional<gfx::RectI> parent = rectOf(lines[above]);
            if (!parent) continue;
            indent = indentOf(lines[above]);
            rect->x += parent->x;
            rect->y += parent->y;
        }
        return rect;
    }
    return std::nullopt;
}

std::string clickAt(int x, int y) {
    // The line feed is part of `point`, so it ends both the move line and the click line.
    const std::string point = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "move " + point + "wait 100\nclick " + point;
}

// The name goes into a single-quoted Lua string as it stands, so it must hold no quote or
// backslash.
std::string openModal(std::string_view script) {
    return "lua table.insert(gCommandQueue, function() DoModal('" + std::string(script) + "') end)\n";
}

std::string scenarioFile(const std::string& name) {
    return std::string(asText(readWholeFile(sourcePath("tests/scenarios/" + name)).value()));
}

std::string withScenarioPaths(const Scenario& game, std::string script) {
    // Every "{" needs its "}". The search goes on from the start of the inserted path, so that
    // path must hold no "{" either. "screenshot {shot.png}" becomes "screenshot " and the full
    // path of shot.png.
    for (std::size_t open = script.find('{'); open != std::string::npos; open = script.find('{', open)) {
        const std::size_t close = script.find('}', open);
        script.replace(open, close - open + 1, game.path(script.substr(open + 1, close - open - 1)));
    }
    return script;
}

testing::AssertionResult dumpsAsRecorded(const RunResult& run, const std::string& recorded) {
    const std::string dumps = dumpedLines(run.out);
    const auto expected = readWholeFile(sourcePath("tests/scenarios/" + recorded));
    // A recorded file that does not exist counts as a difference too, so the first run of a new
    // scenario writes the file to copy.
    if (expected && dumps == asText(*expected)) return testing::AssertionSuccess();
    const std::filesystem::path actual = buildPath(recorded);
    EXPECT_TRUE(writeWholeFile(actual, asBytes(dumps)));
    return testing::AssertionFailure() << "Compare " << utf8Path(actual) << " with the file of that name in "
                                       << "tests/scenarios, and copy it there if the change is meant.";
}

Scenario::Scenario(std::initializer_list<TestFile> files) {
    // This is set in the body because `path` needs `folder_`, which is declared after
    // `environment` and so is constructed later.
    environment = {{"APPDATA", path("appdata")}, {"SDL_VIDEO_DRIVER", "dummy"}, {"SDL_AUDIO_DRIVER", "dummy"}};
    // The default comes first, so that a "settings.xml" among `files` replaces it.
    write({"settings.xml", writeSettings({{"game", "orvanti3"}})});
    for (const TestFile& file : files) write(file);
}

void Scenario::write(const TestFile& file) const {
    folder_.write("assets/" + file.name, file.content);
}

RunResult Scenario::play(std::string_view script, const Arguments& arguments) const {
    return start(script, arguments).wait();
}

Program Scenario::start(std::string_view script, const Arguments& arguments) const {
    // `Program` can be neither copied nor moved, so the braces construct it directly in the
    // caller's object.
    return {commandLine(script, arguments), environment, program};
}

Arguments Scenario::commandLine(std::string_view script, const Arguments& arguments) const {
    folder_.write("script.txt", script);
    Arguments all{"--headless", "--assets", path("assets"), "--userdir", path("user"), "--script", path("script.txt")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

RunResult Scenario::run(const Arguments& arguments) const {
    return Program(arguments, environment, program).wait();
}

gfx::ImageData Scenario::image(std::string_view relative) const {
    gfx::ImageData image;
    // A missing file already throws in `read`; the error below is for content that does not
    // decode.
    if (!gfx::decodeImage(asBytes(folder_.read(relative)), image)) {
        throw std::runtime_error("no image: " + path(relative));
    }
    return image;
}

}  // namespace kestrel::test
