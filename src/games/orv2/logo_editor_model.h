#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "games/orv2/logo_image.h"
#include "games/orv2/logo_spec.h"

namespace kestrel::game::orv2 {

/// The fifteen sliders of the logo editor, in the order in which they are kept in step with the design.
inline constexpr std::string_view kLogoSliders[] = {
    "background", "graphic", "font",      "textsize",  "textalpha",  "tColorH", "tColorS", "tColorV",
    "textx",      "texty",   "logoscale", "logoalpha", "logorotate", "logox",   "logoy",
};

/// The entry of a list of `count` that a slider at `fraction` (0 to 1) chooses, and back.
int indexFromFraction(float fraction, int count);
float fractionFromIndex(int index, int count);

/// In per mille; a colour that is grey has hue 0.
struct Hsv {
    int hue = 0;
    int saturation = 0;
    int value = 0;

    bool operator==(const Hsv&) const = default;
};
Hsv rgbToHsv(int r, int g, int b);

/// The twelve logo graphics, then the item graphics that the player may use.
std::vector<std::string> logoGraphics(const std::vector<std::string>& itemsAllowed);

/// The design as the editor's sliders and natives change it. Knows nothing of windows.
class LogoDesign {
public:
    LogoSpec spec;
    /// Filled by the editor's `init`.
    std::vector<std::string> graphics;

    /// Sets the field of a slider from its value; false for a name that is no slider.
    bool applySlider(std::string_view slider, float value);
    /// What the slider shows for the design.
    float sliderValue(std::string_view slider) const;
    /// The background's place among "logo/bg1" to "logo/bg8"; 0 for another picture.
    int backgroundIndex() const;

    /// A new background, logo graphic and font, in this order; nothing else changes.
    void randomize(RandomEngine& generator);
    void setGraphicPosition(float x, float y);
    void setTextPosition(float x, float y);
    void setTextColor(int r, int g, int b);
    /// 1 when it was off, else 0.
    static int toggled(int flag) { return flag <= 0 ? 1 : 0; }
};

}  // namespace kestrel::game::orv2
