#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel::ui {
class Style;
}

namespace kestrel::game::orv2 {

/// One company-logo design. Positions, opacities, scales and colours are per mille (0 to 1000). The script keeps the
/// design in its save as the Lua text of `logoToString`, and hands it back as the table that text evaluates to.
struct LogoSpec {
    /// A name without '/' lives in "logo/".
    std::string background = "bg4";
    /// Always holds a '/' once read.
    std::string graphic = "logo/logo10";
    int graphicX = 500;
    int graphicY = 500;
    int graphicAlpha = 1000;
    int graphicScale = 1000;
    /// An index into `logoFonts`.
    int font = 0;
    /// Of a full clockwise turn.
    int graphicRotation = 1000;
    std::string text;
    /// 4 left, 5 centred, 6 right; always vertically centred.
    int textAlign = 5;
    /// In pixels, 10 to 100.
    int textSize = 40;
    int textAlpha = 1000;
    int textHue = 500;
    int textSaturation = 500;
    int textValue = 500;
    int textX = 500;
    int textY = 500;
    int outline = 1;
    int italic = 0;
    int bold = 0;

    bool operator==(const LogoSpec&) const = default;
};

/// The nine logo fonts; font i is "fonts/" + name + ".mvec".
const std::array<std::string_view, 9>& logoFonts();

/// "return {b=...,l=...,t=...,lx=...}" in a fixed order, with no blank or line break.
std::string logoToString(const LogoSpec& spec);

/// Reads a design, filling in defaults and clamping every number into its range; never fails. `defaultText` is the
/// text when the table has none.
LogoSpec logoFromTable(const ui::Style& table, std::string_view defaultText);

}  // namespace kestrel::game::orv2
