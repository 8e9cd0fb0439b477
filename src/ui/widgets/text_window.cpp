/*
 * Reads a text style and label, lays the text out when needed and draws it, scrolled if a first
 * line is set. The layout is cached: changes of text or style discard it, and a change of size is
 * noticed at the next use. Subclasses rely on this, one measuring its text in a large box and then
 * shrinking the window to it.
 */
#include "ui/widgets/text_window.h"

#include <algorithm>
#include <cstdlib>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr int kSizeWhenAbsent = 16;
constexpr int kSizeWhenZero = 12;

int readFontSize(const Style& style) {
    // A style hands out a single element of a list only as text.
    const std::string text = style.indexedString("font", 2).value_or("");
    // The whole text must be a number: "14" gives 14, "0" gives 12, and both "14px" and an empty
    // text give 16.
    char* end = nullptr;
    const int size = saturate(std::strtod(text.c_str(), &end));
    if (end == text.c_str() || !trim(end).empty()) return kSizeWhenAbsent;
    return size == 0 ? kSizeWhenZero : size;
}

}  // namespace

gfx::text::TextStyle readTextStyle(const Style& style, gfx::text::FontCache* fonts) {
    gfx::text::TextStyle text;
    text.fontCache = fonts;
    const std::string fontName = style.indexedString("font", 1).value_or(gfx::text::kBuiltinFontName);
    if (fonts) text.font = fonts->getFont(fontName);
    text.size = static_cast<float>(readFontSize(style));
    if (const auto color = style.indexedNumbers("font", 3, 4, 1)) text.color = toColor(*color);
    // "defflags" counts only where "flags" is absent.
    text.align = readInt(style, "flags", readInt(style, "defflags"));
    text.lineSpacing = readInt(style, "padding");
    return text;
}

// "#OK" becomes "OK" without a lookup, and "12.5" stays because digits and dots alone make no key.
// Anything else is looked up, or kept as it is if there is no lookup.
std::string expandLabel(const std::string& label, const std::function<std::string(const std::string&)>& lookup) {
    if (label.starts_with('#')) return label.substr(1);
    const bool isKey = label.find_first_not_of("0123456789.") != std::string::npos;
    return isKey && lookup ? lookup(label) : label;
}

const gfx::text::Layout& TextWindow::layout() const {
    const gfx::PointI size{rect.w, rect.h};
    // `rect` can be changed directly, without a setter that would drop the layout, so the size is
    // compared here. The returned reference lasts only until the layout is next rebuilt or reset.
    if (!layout_ || layoutSize_ != size) {
        layout_ = gfx::text::layoutText(text_, textStyle_, rect.w, rect.h);
        layoutSize_ = size;
    }
    return *layout_;
}

int TextWindow::overflowLines() const {
    // The minimum of 1 prevents a division by zero when negative spacing cancels the size. Size 16
    // with spacing 2 makes 18, so a height of 90 holds 5 lines, and a text of 8 overflows by 3.
    const int lineHeight = std::max(saturatingAdd(saturate(textStyle_.size), textStyle_.lineSpacing), 1);
    return std::max(saturatingSub(layout().lineCount(), rect.h / lineHeight), 0);
}

void TextWindow::setTextColor(const gfx::Color& color) {
    textStyle_.color = color;
    layout_.reset();
}

void TextWindow::setTextSize(float size) {
    textStyle_.size = size;
    layout_.reset();
}

void TextWindow::setFirstLine(int line, bool asIs) {
    firstLine_ = line;
    firstLineAsIs_ = asIs;
}

void TextWindow::setLabel(std::string text) {
    text_ = std::move(text);
    layout_.reset();
}

void TextWindow::init(const Style& style) {
    Window::init(style);
    textStyle_ = readTextStyle(style, manager.fonts);
    // Must follow `readTextStyle`, which replaces the whole style.
    textStyle_.keepLastOnLine = manager.options.keepLastOnLine;
    const std::string key = style.string("label").value_or("");
    // Names the base class, so that a subclass's `setLabel` doesn't run in the middle of `init`.
    TextWindow::setLabel(literalLabel_ ? key : expandLabel(key, manager.textLookup));
}

void TextWindow::draw(DrawContext& context) {
    if (text_.empty() || rect.empty()) return;
    manager.noteDrawnText(typeName(), name, text_);
    gfx::Renderer& renderer = *context.renderer;
    if (!manager.fonts) {
        if (firstLine_ <= 0) gfx::text::drawText(layout(), renderer, context.origin(), context.alpha);
    } else if (firstLine_ <= 0) {
        gfx::text::drawLayout(layout(), renderer, manager.fonts->atlas(), context.origin(), context.alpha);
    } else {
        // Unless the line is taken as is, scrolling stops when the last lines fill the window:
        // with 8 lines and room for 5, a first line of 7 becomes 3.
        const int first = firstLineAsIs_ ? firstLine_ : std::min(firstLine_, overflowLines());
        gfx::text::drawLayoutScrolled(layout(), renderer, manager.fonts->atlas(), context.origin(), context.alpha,
                                      first, 0);
    }
}

std::string TextWindow::describe() const {
    return format(" size=%d flags=%d lines=%d lh=%d", saturate(textStyle_.size), textStyle_.align, layout().lineCount(),
                  textBounds().h);
}

void TightTextWindow::init(const Style& style) {
    TextWindow::init(style);
    // The text is measured in a box as large as the screen.
    rect.w = gfx::kCanvasWidth;
    rect.h = gfx::kCanvasHeight;
    pad_ = readInt(style, "pad", kDefaultPad);
}

void TightTextWindow::postChildrenInit(const Style& style) {
    TextWindow::postChildrenInit(style);
    // Measured before `rect` shrinks, while the box is still as large as the canvas. Text of 80 by
    // 14 with a pad of 5 gives a window of 85 by 14, and the next use lays it out again at that
    // size.
    const gfx::RectI bounds = textBounds();
    rect.w = saturatingAdd(bounds.w, pad_);
    rect.h = bounds.h;
}

}  // namespace kestrel::ui
