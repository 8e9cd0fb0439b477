#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gfx/text/layout.h"
#include "gfx/text/text_style.h"
#include "ui/window.h"

namespace kestrel::ui {

/// Reads "font", "defflags", "flags" and "padding". Without a font cache the style has no font.
gfx::text::TextStyle readTextStyle(const Style& style, gfx::text::FontCache* fonts);

/// The text that a label stands for: "#text" and numbers stand for themselves, anything else is a key for `lookup`.
std::string expandLabel(const std::string& label, const std::function<std::string(const std::string&)>& lookup);

/// Text with markup, wrapped inside the window. It is laid out when first needed, and again only after a change.
class TextWindow : public Window {
public:
    using Window::Window;

    const gfx::text::Layout& layout() const;
    gfx::RectI textBounds() const { return layout().bounds(); }
    /// The lines that do not fit the window's height.
    int overflowLines() const;

    const gfx::text::TextStyle& textStyle() const { return textStyle_; }
    void setTextColor(const gfx::Color& color);
    void setTextSize(float size);
    /// Scrolls the text. Unless `asIs`, it stops where the last line reaches the bottom.
    void setFirstLine(int line, bool asIs);
    int firstLine() const { return firstLine_; }

    std::string_view typeName() const override { return "Text"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    bool acceptsAlpha() const override { return true; }
    bool hasLabel() const override { return true; }
    const std::string& label() const override { return text_; }
    void setLabel(std::string text) override;
    std::string describe() const override;

protected:
    /// Takes the style's "label" as it stands, with no look-up.
    void useLiteralLabel() { literalLabel_ = true; }
    const std::string& shownText() const { return text_; }

private:
    bool literalLabel_ = false;
    std::string text_;
    gfx::text::TextStyle textStyle_;
    mutable std::unique_ptr<gfx::text::Layout> layout_;
    mutable gfx::PointI layoutSize_;
    int firstLine_ = 0;
    bool firstLineAsIs_ = false;
};

/// A text window that takes the size of the text it was made with.
class TightTextWindow : public TextWindow {
public:
    using TextWindow::TextWindow;

    std::string_view typeName() const override { return "TightText"; }
    void init(const Style& style) override;
    void postChildrenInit(const Style& style) override;

private:
    static constexpr int kDefaultPad = 3;

    int pad_ = kDefaultPad;
};

}  // namespace kestrel::ui
