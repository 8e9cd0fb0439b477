/*
 * Turns the text of a script into steps and error messages. `TestScript::parse` cuts the text into
 * lines and hands those that are not blank to `readStep`, which looks the first word up in
 * `kCommands` and calls that row's reader on what is left. The helpers of a reader share one
 * `Line`, which gives up its text from left to right, so the order of their calls is the order of
 * the arguments. A line that fails adds to the script's errors and leaves no step, and parsing
 * goes on with the next one.
 */
#include "app/test_script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "base/numbers.h"
#include "base/parse.h"
#include "base/text.h"
#include "platform/input_injector.h"

namespace kestrel::app {
namespace {

using Kind = TestStep::Kind;

// '\r' is here so that a line ending in CR LF loses its CR. '\n' is not needed, as `parse` splits
// at it.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr double kMaxWindowSide = 16384;

std::optional<double> toNumber(std::string_view word) {
    // "+5" is parsed as "5". "+-5" keeps its plus, or it would pass as -5.
    if (word.starts_with('+') && !word.starts_with("+-")) word.remove_prefix(1);
    return parseNumber<double>(word);
}

/// A line of the script, read from left to right.
class Line {
public:
    // The text is cut at the first '#', wherever it stands, so no argument can hold one, not even
    // typed text or Lua code.
    Line(std::string_view text, int number, std::vector<std::string>& errors)
        : rest_(trim(text.substr(0, text.find('#')), kBlanks)), number_(number), errors_(errors) {}

    bool atEnd() const { return rest_.empty(); }

    std::string_view word() {
        const std::string_view taken = rest_.substr(0, rest_.find_first_of(kBlanks));
        rest_ = trim(rest_.substr(taken.size()), kBlanks);
        return taken;
    }

    std::string_view rest() { return std::exchange(rest_, {}); }
    std::optional<double> number() { return toNumber(word()); }

    void reject(const std::string& why) { errors_.push_back("line " + std::to_string(number_) + ": " + why); }

private:
    // A view into the script's text, which must outlive the line; what a step keeps is copied. It
    // is trimmed again after each word, so it is empty as soon as no argument is left.
    std::string_view rest_;
    int number_;
    std::vector<std::string>& errors_;
};

/// Reads a command's arguments into its step. False when they do not fit.
using ArgumentReader = bool (*)(Line&, TestStep&);

struct Command {
    std::string_view name;
    Kind kind;
    ArgumentReader read;
    /// The arguments as an error shows them; empty when the reader reports its own errors.
    std::string_view usage;
};

std::string quotedName(const TestStep& step) {
    return "'" + std::string(commandName(step.kind)) + "'";
}

// Takes all that is left, inner blanks included, so nothing can be read after it.
bool readRest(Line& line, TestStep& step, const char* what) {
    step.text = line.rest();
    if (step.text.empty()) line.reject(quotedName(step) + " needs " + what);
    return !step.text.empty();
}

bool readMilliseconds(Line& line, TestStep& step) {
    // A missing or unreadable number becomes -1 and fails the same test as a negative one. What
    // follows the number is left for the caller, which may want the end of the line or more
    // arguments.
    step.number = line.number().value_or(-1);
    return step.number >= 0;
}

bool readNothing(Line& line, TestStep& step) {
    if (!line.atEnd()) line.reject(quotedName(step) + " takes no arguments");
    return line.atEnd();
}

bool readCoordinate(Line& line, float& coordinate) {
    const std::optional<double> value = line.number();
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return false;
    coordinate = static_cast<float>(*value);
    return true;
}

bool readPoint(Line& line, TestStep& step) {
    return readCoordinate(line, step.x) && readCoordinate(line, step.y) && line.atEnd();
}

bool readSide(Line& line, float& side) {
    const double value = line.number().value_or(0);
    // A missing number counts as 0 and fails here. Whole numbers up to this limit are exact in a
    // float, so the cast loses nothing.
    if (value < 1 || value > kMaxWindowSide || value != std::floor(value)) return false;
    side = static_cast<float>(value);
    return true;
}

bool readSize(Line& line, TestStep& step) {
    return readSide(line, step.x) && readSide(line, step.y) && line.atEnd();
}

bool readDuration(Line& line, TestStep& step) {
    return readMilliseconds(line, step) && line.atEnd();
}

// "random 5000 7 Menu Map" gives number 5000, seed 7 and two names to keep off. "random 5000"
// keeps the default seed, and names can only follow a seed.
bool readRandom(Line& line, TestStep& step) {
    if (!readMilliseconds(line, step)) return false;
    if (line.atEnd()) return true;
    const std::optional<double> seed = line.number();
    // Negative, fractional and too large seeds are refused before the cast, which would otherwise
    // be undefined or drop the fraction.
    if (!seed || *seed < 0 || *seed > std::numeric_limits<std::uint32_t>::max() || *seed != std::floor(*seed)) {
        return false;
    }
    step.seed = static_cast<std::uint32_t>(*seed);
    while (!line.atEnd()) step.keepOff.emplace_back(line.word());
    return true;
}

bool readKey(Line& line, TestStep& step) {
    if (!readRest(line, step, "a key name")) return false;
    // The name is looked up here so that a misspelt key is an error of the script, not a surprise
    // while it runs.
    if (platform::keyFromName(step.text)) return true;
    line.reject("unknown key '" + step.text + "'");
    return false;
}

bool readTypedText(Line& line, TestStep& step) {
    return readRest(line, step, "the text to type");
}

bool readLuaCode(Line& line, TestStep& step) {
    return readRest(line, step, "Lua code");
}

bool readPath(Line& line, TestStep& step) {
    return readRest(line, step, "a path");
}

bool readVariant(Line& line, TestStep& step) {
    step.text = line.word();
    return !step.text.empty() && line.atEnd();
}

bool readFocus(Line& line, TestStep& step) {
    // The whole rest is compared, so a further word after "lost" or "gained" makes the line fail.
    const std::string_view state = line.rest();
    step.gained = state == "gained";
    return step.gained || state == "lost";
}

// A window's name may hold blanks, so only a last word of digits is taken for the time-out.
bool readExpectWindow(Line& line, TestStep& step) {
    if (!readRest(line, step, "a window name")) return false;
    const std::size_t blank = step.text.find_last_of(" \t");
    if (blank == std::string::npos) return true;
    const std::string lastWord = step.text.substr(blank + 1);
    // "Main Menu 3000" becomes the name "Main Menu" and the time-out 3000, while "Main Menu" stays
    // whole and keeps the default time-out. A name that is a single word is never taken for a
    // time-out, even if it is all digits.
    if (std::ranges::all_of(lastWord, isAsciiDigit)) {
        // Digits that give no number, such as far too many of them, count as the longest time-out.
        step.number = toNumber(lastWord).value_or(std::numeric_limits<double>::max());
        step.text.erase(step.text.find_last_not_of(" \t", blank) + 1);
    }
    return true;
}

// The window's name is a single word here, since the label takes the rest. The label may be empty,
// and the step then expects an empty one.
bool readExpectLabel(Line& line, TestStep& step) {
    step.text = line.word();
    step.label = line.rest();
    return !step.text.empty();
}

// "expect-sprite coin 3 2000" asks for 3 sprites within 2000 ms. With the prefix alone, the step's
// defaults of 1 and 5000 stay. A time-out can only follow a count.
bool readExpectSprite(Line& line, TestStep& step) {
    step.text = line.word();
    if (step.text.empty()) return false;
    const std::optional<double> count = line.number();
    if (!count) return true;
    if (*count < 0) return false;
    step.count = saturate(*count);
    const std::optional<double> timeout = line.number();
    if (!timeout) return true;
    step.number = *timeout;
    return *timeout >= 0 && line.atEnd();
}

bool readExpectLua(Line& line, TestStep& step) {
    return readMilliseconds(line, step) && readRest(line, step, "a Lua expression");
}

bool readExpectDump(Line& line, TestStep& step) {
    return readMilliseconds(line, step) && readRest(line, step, "the text to find in the dump");
}

// Each kind needs a row, because `commandName` searches this table without a check for the end.
constexpr Command kCommands[] = {
    {"click", Kind::kClick, readPoint, "x y"},
    {"move", Kind::kMove, readPoint, "x y"},
    {"down", Kind::kDown, readPoint, "x y"},
    {"up", Kind::kUp, readPoint, "x y"},
    {"click-window", Kind::kClickWindow, readPoint, "x y"},
    {"move-window", Kind::kMoveWindow, readPoint, "x y"},
    {"down-window", Kind::kDownWindow, readPoint, "x y"},
    {"up-window", Kind::kUpWindow, readPoint, "x y"},
    {"key", Kind::kKey, readKey},
    {"type", Kind::kType, readTypedText},
    {"lua", Kind::kLua, readLuaCode},
    {"wait", Kind::kWait, readDuration, "<ms>"},
    {"screenshot", Kind::kScreenshot, readPath},
    {"screenshot-logical", Kind::kScreenshotLogical, readPath},
    {"expect-window", Kind::kExpectWindow, readExpectWindow},
    {"expect-label", Kind::kExpectLabel, readExpectLabel, "<window> <text>"},
    {"expect-sprite", Kind::kExpectSprite, readExpectSprite, "<name-prefix> [min-count] [timeout_ms]"},
    {"expect-lua", Kind::kExpectLua, readExpectLua, "<timeout_ms> <expression>"},
    {"dump", Kind::kDump, readNothing},
    {"autoshoot", Kind::kAutoshoot, readDuration, "<ms>"},
    {"random", Kind::kRandom, readRandom, "<ms> [seed [window-to-keep-off...]]"},
    {"expect-dump", Kind::kExpectDump, readExpectDump, "<timeout_ms> <text>"},
    {"focus", Kind::kFocus, readFocus, "lost|gained"},
    {"resize", Kind::kResize, readSize, "W H (whole window pixels)"},
    {"diag", Kind::kDiag, readNothing},
    {"quit", Kind::kQuit, readNothing},
    {"switch", Kind::kSwitch, readVariant, "<variant>"},
};

std::optional<TestStep> readStep(Line& line) {
    const std::string name(line.word());
    const Command* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands)) {
        line.reject("unknown command '" + name + "'");
        return std::nullopt;
    }
    // Starts from the defaults of `TestStep`, so a reader sets only what the line gives. The kind
    // must be set before the reader runs, as `quotedName` takes the command's name from it.
    TestStep step{.kind = command->kind};
    if (command->read(line, step)) return step;
    if (!command->usage.empty()) line.reject(quotedName(step) + " needs: " + name + " " + std::string(command->usage));
    return std::nullopt;
}

}  // namespace

TestScript TestScript::parse(std::string_view text) {
    TestScript script;
    int lineNumber = 0;
    for (const std::string_view lineText : split(text, '\n')) {
        // Blank lines and comments are counted too, so the numbers match those of a text editor.
        Line line(lineText, ++lineNumber, script.errors);
        if (line.atEnd()) continue;
        if (std::optional<TestStep> step = readStep(line)) {
            step->line = lineNumber;
            script.steps.push_back(std::move(*step));
        }
    }
    return script;
}

// The result views a literal of the table and stays valid for the whole run. A kind without a row
// would read past the table's end.
std::string_view commandName(TestStep::Kind kind) {
    return std::ranges::find(kCommands, kind, &Command::kind)->name;
}

}  // namespace kestrel::app
