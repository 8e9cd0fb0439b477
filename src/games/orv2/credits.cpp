/*
 * Turns a marked-up text into pages and shows them in turn with a fade in, a hold and a fade out.
 * `init` parses the text, lays out the first page and starts a repeating timer. Each tick moves
 * one clock, from which `onTimer` derives the page's alpha or the change to the next page.
 * `layoutPage` rebuilds the placed lines that `draw` paints.
 */
#include "games/orv2/credits.h"

#include <algorithm>

#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

using Kind = CreditsCell::Kind;

// Serves as both the timer's interval and the amount the clock gains per tick, so the two stay in
// step.
constexpr double kTickMs = 50;
constexpr std::string_view kPageBreak = "---";
constexpr std::string_view kBlanks = " \t";
constexpr int kCentred = 5;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Only one marker is taken off: "+ Art" becomes the header "Art", and "+*Art" the header "*Art".
CreditsCell readCell(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) return {std::string(trimmed(text.substr(1))), Kind::kHeader};
    if (text.starts_with('*')) return {std::string(trimmed(text.substr(1))), Kind::kTitle};
    return {std::string(text), Kind::kPlain};
}

// Returns at least one cell, even for an empty line, and `layoutPage` depends on this when it
// divides by the number of cells. "a|" gives "a" and an empty cell.
CreditsRow readRow(std::string_view line) {
    CreditsRow row;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        row.push_back(readCell(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) return row;
        start = bar + 1;
    }
}

}  // namespace

std::vector<CreditsPage> parseCredits(std::string_view text) {
    // Starting with one page gives the first rows a place to go before any page break.
    std::vector<CreditsPage> pages(1);
    // A last line without its line break is a line all the same.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The carriage return of a CRLF line break is not among `kBlanks`, so it would otherwise
        // stay in the last cell.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with(kPageBreak)) {
            pages.emplace_back();
        } else {
            pages.back().push_back(readRow(line));
        }
    }
    // Breaks at the start, at the end or in succession leave empty pages. A page holding just a
    // blank line has a row and stays.
    std::erase_if(pages, [](const CreditsPage& page) { return page.empty(); });
    return pages;
}

Credits::Credits(ui::WindowManager& owner) : Window(owner) {}

Credits::~Credits() = default;

void Credits::init(const ui::Style& style) {
    Window::init(style);
    fadeUpMs_ = style.number("fadeUp").value_or(fadeUpMs_);
    fadeDownMs_ = style.number("fadeDown").value_or(fadeDownMs_);
    showTimeMs_ = style.number("showTime").value_or(showTimeMs_);
    sizes_[0] = ui::readInt(style, "sizeName", sizes_[0]);
    sizes_[1] = ui::readInt(style, "sizeTitle", sizes_[1]);
    sizes_[2] = ui::readInt(style, "sizeHeader", sizes_[2]);
    fontName_ = style.string("font").value_or(fontName_);
    colors_[0] = ui::readColor(style, "colorName").value_or(colors_[0]);
    colors_[2] = ui::readColor(style, "colorHeader").value_or(colors_[2]);
    // Titles fall back to the name colour, so that one has to be read first.
    colors_[1] = ui::readColor(style, "colorTitle").value_or(colors_[0]);

    const std::string path = style.string("file").value_or("credits.txt");
    const std::optional<std::string> text =
        manager.optionalTextLookup ? manager.optionalTextLookup(path) : std::nullopt;
    if (!text) {
        manager.logError("[credits] cannot open '" + path + "': the credits stay empty");
        return;
    }
    pages_ = parseCredits(*text);
    layoutPage();
    manager.addTimer(id, kTickMs, true);
}

// Also rewinds the clock and the alpha, so each page begins invisible at time 0.
void Credits::layoutPage() {
    lines_.clear();
    alpha_ = 0;
    clockMs_ = 0;
    gfx::text::FontCache* const fonts = manager.fonts;
    if (!fonts || pages_.empty()) return;
    const CreditsPage& page = pages_[currentPage_ % pages_.size()];
    const std::shared_ptr<gfx::text::Font> font = fonts->getFont(fontName_);
    int y = 0;
    for (const CreditsRow& row : page) {
        // The tallest kind in the row decides, but never less than the plain size: by default a
        // plain cell beside a header gives 40. A blank line takes 20 and so works as a spacer.
        int height = sizes_[0];
        for (const CreditsCell& cell : row) height = std::max(height, sizes_[static_cast<std::size_t>(cell.kind)]);
        const int columnWidth = rect.w / static_cast<int>(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            const CreditsCell& cell = row[i];
            // An empty cell draws nothing but still takes up its column, which keeps the others in
            // place.
            if (cell.text.empty()) continue;
            const auto kind = static_cast<std::size_t>(cell.kind);
            gfx::text::TextStyle textStyle;
            textStyle.font = font;
            textStyle.size = static_cast<float>(sizes_[kind]);
            textStyle.color = colors_[kind];
            textStyle.align = kCentred;
            textStyle.fontCache = fonts;
            lines_.push_back({gfx::text::layoutText(cell.text, textStyle, columnWidth, height, -1),
                              columnWidth * static_cast<int>(i), y});
        }
        y += height;
    }
    // Centres the page vertically: 400 of text in a height of 600 starts at 100. A page taller
    // than the window gets a negative offset and sticks out equally at both ends.
    const int offset = (rect.h - y) / 2;
    for (PlacedText& line : lines_) line.y += offset;
}

bool Credits::onTimer() {
    if (pages_.empty()) return false;
    clockMs_ += kTickMs;
    // With the default times a page lasts 300 + 4000 + 500 = 4800 ms, or 96 ticks. The new page
    // starts at alpha 0 and brightens from the next tick.
    if (clockMs_ >= fadeUpMs_ + showTimeMs_ + fadeDownMs_) {
        currentPage_ = (currentPage_ + 1) % pages_.size();
        layoutPage();
        return true;
    }
    if (clockMs_ <= fadeUpMs_) {
        alpha_ = fadeUpMs_ > 0 ? static_cast<float>(clockMs_ / fadeUpMs_) : 1;
    } else if (clockMs_ > fadeUpMs_ + showTimeMs_) {
        // At 4550 ms the default times give 1 - 250 / 500 = 0.5. Reaching this line means the
        // clock is past the hold but short of the end, so `fadeDownMs_` is above 0 and the
        // division is defined.
        alpha_ = static_cast<float>(std::clamp(1 - (clockMs_ - fadeUpMs_ - showTimeMs_) / fadeDownMs_, 0.0, 1.0));
    } else {
        alpha_ = 1;
    }
    return true;
}

void Credits::draw(ui::DrawContext& context) {
    gfx::text::FontCache* const fonts = manager.fonts;
    if (!fonts || alpha_ <= 0) return;
    for (const PlacedText& line : lines_) {
        const gfx::PointF at{context.originX + static_cast<float>(line.x),
                             context.originY + static_cast<float>(line.y)};
        // The page's fade is multiplied by the window's own alpha, so both apply together.
        gfx::text::drawLayout(*line.layout, *context.renderer, fonts->atlas(), at, context.alpha * alpha_);
    }
}

std::string Credits::describe() const {
    return " pages=" + std::to_string(pages_.size()) + " page=" + std::to_string(currentPage_) +
           " clock=" + std::to_string(static_cast<long long>(clockMs_));
}

}  // namespace kestrel::game::orv2
