#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/text/builtin_font.h"
#include "ui/widgets/text_window.h"

namespace kestrel::ui {

struct CreditsSettings {
    /// Milliseconds for one pass of the text.
    int time = 0;
    int introPause = 0;
    int columnGap = 0;
    int columnWidth = 0;
    int fontSize = 16;
    std::string file;
    std::string font = gfx::text::kBuiltinFontName;
    gfx::Color fontColor;
    gfx::Color headerColor;
};

/// Scrolls a text file upward in a loop, from its first draw on. A line "left|right" fills two columns, and square
/// brackets enclose a header.
class CreditsWindow : public Window {
public:
    /// Line n of each belongs to line n of the file.
    struct Texts {
        std::string left;
        std::string right;
        std::string full;
    };

    using Window::Window;

    /// Ends each text with a window's height of empty lines, so that it has left before the next pass starts.
    static Texts splitColumns(std::string_view text, std::string_view headerColorHex, int windowHeight, int fontSize);

    virtual CreditsSettings readSettings(const Style& style);
    virtual std::optional<std::string> readText(const CreditsSettings& settings);

    std::string_view typeName() const override { return "CreditsWindow"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    std::string describe() const override;

private:
    struct Column {
        std::unique_ptr<gfx::text::Layout> layout;
        int x = 0;
    };

    Column layoutColumn(const std::string& text, int width, int x) const;
    const gfx::text::Layout* leftLayout() const { return columns_.front().layout.get(); }
    double scrollOffset(double elapsedMs) const;

    CreditsSettings settings_;
    int scrollHeight_ = 0;
    /// Left, right and full width; without layouts when the text could not be read.
    std::array<Column, 3> columns_;
    std::optional<double> startMs_;
};

}  // namespace kestrel::ui
