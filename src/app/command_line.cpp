/*
 * Turns the program's arguments into options. A table gives each option's name, whether it takes a
 * value, and the function that stores it; the reader looks the arguments up in it one after
 * another and stops at the first refusal. A Check is empty when all is well, and otherwise holds
 * the message and whether the usage text should go with it. The options are checked against each
 * other only after the last argument was read without a refusal. On a refusal the result still
 * carries the options filled up to then, so the error has to be looked at first.
 */
#include "app/command_line.h"

#include <algorithm>
#include <span>

#include "app/option_checks.h"
#include "base/parse.h"
#include "games/editions.h"

namespace kestrel::app {
namespace {

constexpr double kMaxScale = 8.0;
constexpr int kMaxDisplaySide = 16384;

// The last separator goes before the final name only: with ", " and " or ", the names a, b and c
// give "a, b or c", while a single name stands alone and no names give an empty text.
std::string joinNames(std::span<const std::string_view> names, std::string_view separator,
                      std::string_view lastSeparator) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? lastSeparator : separator;
        text += names[i];
    }
    return text;
}

Refusal mustBe(const std::string& option, const std::string& rule, const std::string& value,
               Usage usage = Usage::kShown) {
    return {option + " must be " + rule + ", got '" + value + "'", usage};
}

// The member is a template argument, so that each instance is a plain function whose address fits
// the table.
template <bool Options::*flag>
Check setFlag(Options& options, const std::string&) {
    options.*flag = true;
    return {};
}

template <std::string Options::*field>
Check setText(Options& options, const std::string& value) {
    options.*field = value;
    return {};
}

Check setUserDir(Options& options, const std::string& value) {
    options.userDir = value;
    // Records that the option was there, even if its value is an empty text.
    options.userDirGiven = true;
    return {};
}

Check setGame(Options& options, const std::string& value) {
    // The comparison is exact, capitals included.
    if (std::ranges::count(games::kGameIds, value) == 0) return mustBe("--game", joinGameIds(", ", " or "), value);
    options.game = value;
    return {};
}

Check setPickGame(Options& options, const std::string& value) {
    // Collected from the editions, so that the test and the names in the message cannot drift
    // apart.
    std::vector<std::string_view> variants;
    for (const games::Edition& edition : games::kEditions) variants.push_back(edition.variantId);
    if (std::ranges::count(variants, value) == 0) {
        return mustBe("--pick-game", joinNames(variants, ", ", " or "), value, Usage::kSuppressed);
    }
    options.pickGame = value;
    return {};
}

Check addConfig(Options& options, const std::string& value) {
    // Only the first '=' splits: a=b=c gives the key a and the value b=c. The key must not be
    // empty, but the value may be, as in "a=". A key given twice is kept twice, in order.
    const std::size_t equals = value.find('=');
    if (equals == 0 || equals == std::string::npos) return mustBe("--config", "key=value", value);
    options.config.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return {};
}

Check addCheatMode(Options& options, const std::string&) {
    return addConfig(options, "cheatmode=1");
}

Check setScale(Options& options, const std::string& value) {
    // Only digits and points get through, which keeps out signs, exponents and words such as
    // "inf". Text that passes but is no number becomes 0, and so fails the range test below like
    // any other bad scale.
    const bool isPlain = value.find_first_not_of("0123456789.") == std::string::npos;
    options.scale = isPlain ? parseNumber<double>(value).value_or(0) : 0;
    if (options.scale >= 1 && options.scale <= kMaxScale) return {};
    return mustBe("--scale", "a number from 1 to 8 (e.g. 1.5)", value);
}

Check setSeed(Options& options, const std::string& value) {
    // The seed stays an optional because 0 is a valid seed and could not stand for a failed parse.
    options.seed = parseNumber<std::uint32_t>(value);
    if (options.seed) return {};
    return mustBe("--seed", "an integer from 0 to 4294967295", value);
}

Check setFrames(Options& options, const std::string& value) {
    // Here 0 can stand for a failed parse, since 0 frames are refused anyway.
    options.frames = parseNumber<int>(value).value_or(0);
    if (options.frames > 0) return {};
    return mustBe("--frames", "a positive integer", value);
}

Check setDisplaySize(Options& options, const std::string& value) {
    const std::size_t cross = value.find('x');
    // Without an 'x' this reads the whole text as the width, but the height is then 0 and the size
    // is refused.
    const int width = parseNumber<int>(value.substr(0, cross)).value_or(0);
    const int height = cross == std::string::npos ? 0 : parseNumber<int>(value.substr(cross + 1)).value_or(0);
    // One test covers both sides: 800x0 fails on its smaller side, 20000x600 on its larger one,
    // and a side that did not parse counts as 0. The options are written only after it, so a
    // refused size leaves them alone.
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxDisplaySide) {
        return mustBe("--display-size", "WxH, e.g. 2560x1440", value);
    }
    options.displayWidth = width;
    options.displayHeight = height;
    return {};
}

enum class Takes { kNothing, kValue };

struct Option {
    std::string_view name;
    Takes takes;
    // An option that takes nothing is passed its own name here, and its function must ignore it.
    Check (*apply)(Options&, const std::string& value);
};

constexpr Option kOptions[] = {
    {"--assets", Takes::kValue, setText<&Options::assets>},
    {"--userdir", Takes::kValue, setUserDir},
    {"--game", Takes::kValue, setGame},
    {"--import-prefs", Takes::kValue, setText<&Options::importPrefs>},
    {"--import-into-default", Takes::kNothing, setFlag<&Options::importIntoDefault>},
    {"--script", Takes::kValue, setText<&Options::script>},
    {"--run", Takes::kValue, setText<&Options::run>},
    {"--cheatmode", Takes::kNothing, addCheatMode},
    {"--screenshot", Takes::kValue, setText<&Options::screenshot>},
    {"--log", Takes::kValue, setText<&Options::log>},
    {"--log-input", Takes::kNothing, setFlag<&Options::logInput>},
    {"--log-unimplemented", Takes::kValue, setText<&Options::logUnimplemented>},
    {"--config", Takes::kValue, addConfig},
    {"--scale", Takes::kValue, setScale},
    {"--seed", Takes::kValue, setSeed},
    {"--frames", Takes::kValue, setFrames},
    {"--display-size", Takes::kValue, setDisplaySize},
    {"--fullscreen", Takes::kNothing, setFlag<&Options::fullscreen>},
    {"--headless", Takes::kNothing, setFlag<&Options::headless>},
    {"--finder", Takes::kNothing, setFlag<&Options::finder>},
    {"--add-game", Takes::kValue, setText<&Options::addGame>},
    {"--pick-game", Takes::kValue, setPickGame},
    {"--pick-dir", Takes::kValue, setText<&Options::pickDir>},
    {"--test-scene", Takes::kNothing, setFlag<&Options::testScene>},
    {"--no-assets", Takes::kNothing, setFlag<&Options::noAssets>},
    {"--dump-windows", Takes::kNothing, setFlag<&Options::dumpWindows>},
    {"--test-text", Takes::kNothing, setFlag<&Options::testText>},
    {"--help", Takes::kNothing, setFlag<&Options::help>},
    {"-h", Takes::kNothing, setFlag<&Options::help>},
    {"--version", Takes::kNothing, setFlag<&Options::version>},
};

Check readArguments(const std::vector<std::string>& arguments, Options& options) {
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string& name = *argument;
        const Option* option = std::ranges::find(kOptions, name, &Option::name);
        if (option == std::end(kOptions)) return Refusal{"unknown argument '" + name + "'"};
        // The step to the next argument happens only for options that take a value. That value is
        // taken as it stands, even when it looks like an option: "--log --headless" logs to a file
        // called "--headless".
        if (option->takes == Takes::kValue && ++argument == arguments.end()) {
            return Refusal{"missing value for " + name};
        }
        // An option given twice is applied twice, so the last text or number stands, while
        // --config adds another entry.
        if (Check refusal = option->apply(options, *argument)) return refusal;
    }
    return {};
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Check refusal = readArguments(arguments, result.options);
    if (!refusal) refusal = checkOptions(result.options);
    if (refusal) {
        result.error = refusal->text;
        result.suppressUsage = refusal->usage == Usage::kSuppressed;
    }
    return result;
}

std::string joinGameIds(std::string_view separator, std::string_view lastSeparator) {
    return joinNames(games::kGameIds, separator, lastSeparator);
}

}  // namespace kestrel::app
