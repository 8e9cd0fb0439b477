/*
 * Converts a logo design to Lua text for saving and builds one from the table that such text
 * evaluates to. Both directions walk the same key table for the integers, so an entry added there
 * is written and read alike, while the three strings are handled by name. Reading starts from the
 * defaults of LogoSpec, replaces what the table has and clamps last; writing stores the fields as
 * they are.
 */
#include "games/orv2/logo_spec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lua/helpers.h"
#include "ui/style.h"

namespace kestrel::game::orv2 {
namespace {

constexpr int kPerMille = 1000;
constexpr int kSmallestText = 10;
constexpr int kLargestText = 100;
constexpr int kAlignLeft = 4;
constexpr int kAlignRight = 6;
constexpr int kAlignCentre = 5;

struct IntegerKey {
    const char* key;
    int LogoSpec::*field;
};

/// In the order in which the stored text writes them.
constexpr IntegerKey kIntegerKeys[] = {
    {"lx", &LogoSpec::graphicX},
    {"ly", &LogoSpec::graphicY},
    {"la", &LogoSpec::graphicAlpha},
    {"ls", &LogoSpec::graphicScale},
    {"lf", &LogoSpec::font},
    {"lr", &LogoSpec::graphicRotation},
    {"to", &LogoSpec::textAlign},
    {"ts", &LogoSpec::textSize},
    {"ta", &LogoSpec::textAlpha},
    {"tch", &LogoSpec::textHue},
    {"tcs", &LogoSpec::textSaturation},
    {"tcv", &LogoSpec::textValue},
    {"tx", &LogoSpec::textX},
    {"ty", &LogoSpec::textY},
    {"tfo", &LogoSpec::outline},
    {"tfi", &LogoSpec::italic},
    {"tfb", &LogoSpec::bold},
};

// The fields that share the range 0 to 1000. Text size, font, alignment and the flags have ranges
// of their own and are handled one by one in clampDesign.
constexpr int LogoSpec::*kPerMilleFields[] = {
    &LogoSpec::graphicX,        &LogoSpec::graphicY,  &LogoSpec::graphicAlpha, &LogoSpec::graphicScale,
    &LogoSpec::graphicRotation, &LogoSpec::textAlpha, &LogoSpec::textHue,      &LogoSpec::textSaturation,
    &LogoSpec::textValue,       &LogoSpec::textX,     &LogoSpec::textY,
};

constexpr int LogoSpec::*kFlagFields[] = {&LogoSpec::outline, &LogoSpec::italic, &LogoSpec::bold};

/// The nearest integer, halves away from zero; 0 for what an int cannot hold.
int nearestOrZero(double value) {
    // NaN would pass both comparisons below, as each is false for it, and converting it to int is
    // undefined.
    if (!std::isfinite(value)) return 0;
    const double rounded = std::round(value);
    // Tested after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and
    // gives 0.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(rounded);
}

void clampDesign(LogoSpec& spec) {
    for (const auto field : kPerMilleFields) spec.*field = std::clamp(spec.*field, 0, kPerMille);
    spec.textSize = std::clamp(spec.textSize, kSmallestText, kLargestText);
    // The last valid index is 8 with nine fonts, so a stored 12 becomes 8. The list must not be
    // empty, or the upper bound would fall below the lower.
    spec.font = std::clamp(spec.font, 0, static_cast<int>(logoFonts().size()) - 1);
    for (const auto field : kFlagFields) spec.*field = spec.*field > 0 ? 1 : 0;
    // An unknown alignment falls back to the centre, not to the nearest end: 9 becomes 5, not 6.
    if (spec.textAlign < kAlignLeft || spec.textAlign > kAlignRight) spec.textAlign = kAlignCentre;
}

}  // namespace

// Designs store an index into this list, so reordering it would change the font of designs already
// saved.
const std::array<std::string_view, 9>& logoFonts() {
    static constexpr std::array<std::string_view, 9> kFonts = {
        "baldur", "bolton", "caliban", "edda", "fertigo", "fontin", "humanistic", "noir-et-blanc", "romanuncial"};
    return kFonts;
}

std::string logoToString(const LogoSpec& spec) {
    std::string text = "return {b=" + script::quoteLuaString(spec.background, '"') +
                       ",l=" + script::quoteLuaString(spec.graphic, '"') +
                       ",t=" + script::quoteLuaString(spec.text, '"');
    // A default design ends in ",tfo=1,tfi=0,tfb=0}".
    for (const IntegerKey& entry : kIntegerKeys) {
        text += ',';
        text += entry.key;
        text += '=';
        text += std::to_string(spec.*entry.field);
    }
    return text + "}";
}

LogoSpec logoFromTable(const ui::Style& table, std::string_view defaultText) {
    LogoSpec spec;
    spec.text = defaultText;
    if (auto value = table.string("b")) spec.background = std::move(*value);
    if (auto value = table.string("l")) spec.graphic = std::move(*value);
    if (auto value = table.string("t")) spec.text = std::move(*value);
    // Only the graphic is completed here: "logo5" becomes "logo/logo5", while the background keeps
    // its short name.
    if (spec.graphic.find('/') == std::string::npos) spec.graphic = "logo/" + spec.graphic;
    for (const IntegerKey& entry : kIntegerKeys) {
        // A missing key keeps its default, but a number that no int can hold becomes 0 and is then
        // clamped, so an infinite "ts" ends as 10, not 40.
        if (const auto value = table.number(entry.key)) spec.*entry.field = nearestOrZero(*value);
    }
    clampDesign(spec);
    return spec;
}

}  // namespace kestrel::game::orv2
