/*
 * Converts between slider positions from 0 to 1 and the fields of a logo design. applySlider and
 * sliderValue are each other's inverse up to rounding and have to know the same names: four have
 * rules of their own, the others share one table of per-mille fields. The direct setters and
 * randomize write the same fields, so the sliders can be read back from the design after them.
 */
#include "games/orv2/logo_editor_model.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace kestrel::game::orv2 {
namespace {

constexpr int kBackgrounds = 8;
constexpr int kLogoGraphics = 12;
constexpr int kPerMille = 1000;
constexpr int kSmallestText = 10;
constexpr float kTextSizeRange = 90;

/// NaN, which a script can hand over, counts as 0.
int perMille(float value) {
    // The clamp lets NaN through, so it is the rounding that has to turn it into 0.
    return saturatingRound(std::clamp(value, 0.0f, 1.0f) * kPerMille);
}

int nearest(double value) {
    return saturatingRound(value);
}

// A member pointer lets one row serve both reading and writing. A further slider of this kind
// needs a row in the table and its name in kLogoSliders.
struct PerMilleSlider {
    std::string_view name;
    int LogoSpec::*field;
};

constexpr PerMilleSlider kPerMilleSliders[] = {
    {"textalpha", &LogoSpec::textAlpha},
    {"tColorH", &LogoSpec::textHue},
    {"tColorS", &LogoSpec::textSaturation},
    {"tColorV", &LogoSpec::textValue},
    {"textx", &LogoSpec::textX},
    {"texty", &LogoSpec::textY},
    {"logoscale", &LogoSpec::graphicScale},
    {"logoalpha", &LogoSpec::graphicAlpha},
    {"logorotate", &LogoSpec::graphicRotation},
    {"logox", &LogoSpec::graphicX},
    {"logoy", &LogoSpec::graphicY},
};

const PerMilleSlider* perMilleSlider(std::string_view name) {
    const auto found = std::ranges::find(kPerMilleSliders, name, &PerMilleSlider::name);
    return found == std::end(kPerMilleSliders) ? nullptr : found;
}

}  // namespace

int indexFromFraction(float fraction, int count) {
    // Also the answer for an empty list, so a caller has to rule that out before it uses the
    // index.
    if (count <= 1) return 0;
    // With 8 entries, 0.4 gives 2.8 and so index 3; fractionFromIndex puts index 3 at 3/7, which
    // leads back to 3.
    return std::clamp(nearest(static_cast<double>(count - 1) * fraction), 0, count - 1);
}

float fractionFromIndex(int index, int count) {
    if (count <= 1) return 0;
    return static_cast<float>(std::clamp(index, 0, count - 1)) / static_cast<float>(count - 1);
}

Hsv rgbToHsv(int r, int g, int b) {
    const double red = std::clamp(r, 0, 255) / 255.0;
    const double green = std::clamp(g, 0, 255) / 255.0;
    const double blue = std::clamp(b, 0, 255) / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double d = max - min;
    double h = 0;
    if (d > 0) {
        if (max == red) {
            h = std::fmod((green - blue) / d, 6);
        } else if (max == green) {
            h = (blue - red) / d + 2;
        } else {
            h = (red - green) / d + 4;
        }
        // fmod keeps the sign, so reds that lean to blue come out negative: 255, 0, 128 gives
        // about -0.5, then 5.5, which is hue 916.
        if (h < 0) h += 6;
    }
    // The remainder keeps the hue below 1000, where the circle starts again. Black has a maximum
    // of 0, which must not be divided by.
    return {nearest(h / 6 * kPerMille) % kPerMille, max == 0 ? 0 : nearest(d / max * kPerMille),
            nearest(max * kPerMille)};
}

std::vector<std::string> logoGraphics(const std::vector<std::string>& itemsAllowed) {
    std::vector<std::string> graphics;
    for (int n = 1; n <= kLogoGraphics; ++n) graphics.push_back("logo/logo" + std::to_string(n));
    for (const std::string& item : itemsAllowed) graphics.push_back("item/" + item);
    return graphics;
}

bool LogoDesign::applySlider(std::string_view slider, float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (slider == "background") {
        spec.background = "bg" + std::to_string(indexFromFraction(v, kBackgrounds) + 1);
    } else if (slider == "graphic") {
        // Without a list there is no entry 0 to take, so the graphic stays as it was.
        if (!graphics.empty()) {
            spec.graphic = graphics[static_cast<std::size_t>(indexFromFraction(v, static_cast<int>(graphics.size())))];
        }
    } else if (slider == "font") {
        spec.font = indexFromFraction(v, static_cast<int>(logoFonts().size()));
    } else if (slider == "textsize") {
        // Sizes run from 10 to 100; 0.5 gives 10 + 45 = 55.
        spec.textSize = kSmallestText + saturatingRound(v * kTextSizeRange);
    } else if (const PerMilleSlider* entry = perMilleSlider(slider)) {
        spec.*entry->field = perMille(v);
    } else {
        return false;
    }
    return true;
}

float LogoDesign::sliderValue(std::string_view slider) const {
    if (slider == "background") return fractionFromIndex(backgroundIndex(), kBackgrounds);
    if (slider == "graphic") {
        const auto found = std::ranges::find(graphics, spec.graphic);
        // A graphic that is not in the list shows as the first entry.
        const int index = found == graphics.end() ? 0 : static_cast<int>(found - graphics.begin());
        return fractionFromIndex(index, static_cast<int>(graphics.size()));
    }
    if (slider == "font") return fractionFromIndex(spec.font, static_cast<int>(logoFonts().size()));
    if (slider == "textsize") return static_cast<float>(spec.textSize - kSmallestText) / kTextSizeRange;
    if (const PerMilleSlider* entry = perMilleSlider(slider)) {
        return static_cast<float>(spec.*entry->field) / kPerMille;
    }
    return 0;
}

int LogoDesign::backgroundIndex() const {
    // Adds the folder to a bare name, so "bg3" and "logo/bg3" both give 2.
    const std::string name = logoImageName(spec.background);
    for (int n = 1; n <= kBackgrounds; ++n) {
        if (name == "logo/bg" + std::to_string(n)) return n - 1;
    }
    return 0;
}

void LogoDesign::randomize(RandomEngine& generator) {
    // Each line draws from the generator, so another order would give other designs from the same
    // state.
    spec.background = "bg" + std::to_string(script::randomInt(generator, 1, kBackgrounds));
    spec.graphic = "logo/logo" + std::to_string(script::randomInt(generator, 1, kLogoGraphics));
    spec.font = script::randomInt(generator, 0, static_cast<int>(logoFonts().size()) - 1);
}

void LogoDesign::setGraphicPosition(float x, float y) {
    spec.graphicX = perMille(x);
    spec.graphicY = perMille(y);
}

void LogoDesign::setTextPosition(float x, float y) {
    spec.textX = perMille(x);
    spec.textY = perMille(y);
}

void LogoDesign::setTextColor(int r, int g, int b) {
    // Per mille is coarser than the channels, so a colour may come back slightly changed: 255,
    // 128, 0 becomes hue 84, which hsvToRgb turns into 255, 129, 0.
    const Hsv hsv = rgbToHsv(r, g, b);
    spec.textHue = hsv.hue;
    spec.textSaturation = hsv.saturation;
    spec.textValue = hsv.value;
}

}  // namespace kestrel::game::orv2
