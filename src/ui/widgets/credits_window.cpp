/*
 * Lays out a credits text once, at init, and then draws it as an endless upward scroll. The text
 * is split into left, right and full-width texts with the same number of lines, so that three
 * layouts drawn at one common offset keep their rows level. The offset is computed from the
 * manager's clock at each draw instead of being added up, so the frame rate does not change the
 * speed. When the text cannot be read there are no layouts, and drawing returns at once.
 */
#include "ui/widgets/credits_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

/// Beyond any window that fits the screen; a vast one must not cost gigabytes of line feeds.
constexpr int kMaxTrailingLines = 10000;

// Two digits per channel, alpha last: opaque red gives ff0000ff. Saturating holds a channel above
// 1 at ff, so the width stays at eight digits.
std::string toHex(const gfx::Color& color) {
    const auto byte = [](float channel) -> unsigned { return saturate<std::uint8_t>(channel * 255); };
    return format("%02x%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

// Opening and closing brackets are each replaced by themselves, without being matched up. A line
// feed is added even for an empty line, which keeps the three texts in step.
void appendLine(std::string& text, std::string_view line, std::string_view headerColorHex) {
    for (const char c : trim(line, " \t")) {
        if (c == '[') {
            text.append("<font color='").append(headerColorHex).append("'>");
        } else if (c == ']') {
            text += "</font>";
        } else {
            text += c;
        }
    }
    text += '\n';
}

// Cuts the first line off `text` and drops its line ending, either a line feed or a carriage
// return with one. A last line without a line feed comes back as it is and leaves `text` empty,
// which ends the caller's loop.
std::string_view takeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::exchange(text, {});
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

// Each input line adds one line to all three texts, an empty one where it has nothing to show. The
// first bar alone splits: "a|b|c" puts a on the left, "b|c" on the right and an empty line in the
// full text.
CreditsWindow::Texts CreditsWindow::splitColumns(std::string_view text, std::string_view headerColorHex,
                                                 int windowHeight, int fontSize) {
    Texts texts;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const std::size_t bar = line.find('|');
        const bool twoColumns = bar != std::string_view::npos;
        appendLine(texts.left, twoColumns ? line.substr(0, bar) : "", headerColorHex);
        appendLine(texts.right, twoColumns ? line.substr(bar + 1) : "", headerColorHex);
        appendLine(texts.full, twoColumns ? "" : line, headerColorHex);
    }
    // A window 480 high with font size 16 gets 30 empty lines. A size of 0 or less gets none,
    // which also avoids the division by zero.
    const int trailingLines = fontSize > 0 ? std::clamp(windowHeight / fontSize, 0, kMaxTrailingLines) : 0;
    for (std::string* column : {&texts.left, &texts.right, &texts.full}) column->append(trailingLines, '\n');
    return texts;
}

CreditsSettings CreditsWindow::readSettings(const Style& style) {
    CreditsSettings settings;
    settings.time = readInt(style, "time");
    settings.introPause = readInt(style, "intropause");
    settings.columnGap = readInt(style, "columngap");
    settings.columnWidth = readInt(style, "columnwidth");
    settings.fontSize = readInt(style, "fontsize", settings.fontSize);
    settings.file = style.string("file").value_or("");
    settings.font = style.string("font").value_or(gfx::text::kBuiltinFontName);
    settings.fontColor = readColor(style, "fontcolor").value_or(gfx::kWhite);
    settings.headerColor = readColor(style, "headercolor").value_or(gfx::kWhite);
    return settings;
}

// Without a lookup function the text counts as unreadable, and init() logs that and leaves the
// columns empty.
std::optional<std::string> CreditsWindow::readText(const CreditsSettings& settings) {
    return manager.optionalTextLookup ? manager.optionalTextLookup(settings.file) : std::nullopt;
}

void CreditsWindow::init(const Style& style) {
    Window::init(style);
    settings_ = readSettings(style);
    const std::optional<std::string> text = readText(settings_);
    if (!text) {
        manager.logError("[credits] cannot open '" + settings_.file + "': the credits stay empty");
        return;
    }

    const Texts texts = splitColumns(*text, toHex(settings_.headerColor), rect.h, settings_.fontSize);
    const int gap = settings_.columnGap;
    const int width = settings_.columnWidth;
    // With a window 640 wide, a gap of 20 and columns of 280, the left column starts at 20, the
    // right at 330, and the full one at 20 with a width of 580. That width is summed in 64 bits,
    // so a huge style value is clamped instead of overflowing.
    columns_ = {layoutColumn(texts.left, width, gap), layoutColumn(texts.right, width, rect.w / 2 + gap / 2),
                layoutColumn(texts.full, clampToInt(gap + std::int64_t{2} * width), gap)};
    // One pass moves by the height of the left layout, trailing empty lines included, and all
    // three columns share it.
    scrollHeight_ = leftLayout()->bounds().bottom();
}

// A font size below 1 leaves the text style's own default size. The layout height is the window's
// plus three font sizes, 528 for 480 and 16, again summed in 64 bits.
CreditsWindow::Column CreditsWindow::layoutColumn(const std::string& text, int width, int x) const {
    gfx::text::TextStyle style;
    if (manager.fonts) style.font = manager.fonts->getFont(settings_.font);
    if (settings_.fontSize >= 1) style.size = static_cast<float>(settings_.fontSize);
    style.color = settings_.fontColor;
    style.align = gfx::text::kAlignCenter;
    style.fontCache = manager.fonts;
    return {gfx::text::layoutText(text, style, width, clampToInt(std::int64_t{3} * settings_.fontSize + rect.h)), x};
}

// The pause counts once, before the first pass. With time 10000, a pause of 2000 and a height of
// 1000, the offset is 500 after 7000 ms, 0 again at 12000 and 100 at 13000. A time below 1 keeps
// the text still and avoids a division by zero.
double CreditsWindow::scrollOffset(double elapsedMs) const {
    if (settings_.time < 1) return 0;
    const double scrollingMs = std::max(elapsedMs - settings_.introPause, 0.0);
    return std::fmod(scrollingMs, settings_.time) * scrollHeight_ / settings_.time;
}

void CreditsWindow::draw(DrawContext& context) {
    if (!leftLayout()) return;
    // The clock starts at the first draw, so time spent between init and showing the window does
    // not use up the pause.
    if (!startMs_) startMs_ = manager.clockMs;
    if (!manager.fonts) return;

    const int lineHeight = std::max(settings_.fontSize, 1);
    // Splits the offset into whole lines and a rest in pixels: 36 with a line height of 16 is 2.25
    // lines, so firstLine is 2 and withinLine is 4.
    const double lines = scrollOffset(manager.clockMs - *startMs_) / lineHeight;
    const int firstLine = saturate(lines);
    const auto withinLine = static_cast<float>((lines - firstLine) * lineHeight);
    for (const Column& column : columns_) {
        gfx::text::drawLayoutScrolled(*column.layout, *context.renderer, manager.fonts->atlas(),
                                      context.origin() + gfx::toPointF(column.x, -lineHeight), context.alpha, firstLine,
                                      withinLine);
    }
}

std::string CreditsWindow::describe() const {
    return format(" time=%d intropause=%d scrollheight=%d lines=", settings_.time, settings_.introPause,
                  scrollHeight_) +
           (leftLayout() ? std::to_string(leftLayout()->lineCount()) : "none");
}

}  // namespace kestrel::ui
