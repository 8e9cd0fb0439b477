/*
 * Draws the launcher's menu anew on each call, reading all that changes from the menu itself.
 * Places come from FinderMenu::itemRect, which the mouse is tested against too, so an item is
 * clicked where it is seen. Each text goes through write(), which swaps signs, lays the text out
 * in its box and draws it from the view's atlas. Later drawing covers earlier, so the order is
 * backdrop, plate, text.
 */
#include "app/library/finder_view.h"

#include <algorithm>

#include "app/library/finder_menu.h"
#include "base/text.h"
#include "gfx/renderer.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/layout.h"

namespace kestrel::app {
namespace {

using gfx::text::kAlignCenter;
using gfx::text::kAlignMiddle;
using gfx::text::kAlignRight;

constexpr gfx::Color kBackdrop{0.13F, 0.08F, 0.06F};
constexpr gfx::Color kPlate{0.22F, 0.14F, 0.10F};
constexpr gfx::Color kSelectedPlate{0.33F, 0.21F, 0.13F};
constexpr gfx::Color kGold{0.89F, 0.66F, 0.27F};
constexpr gfx::Color kCream{0.98F, 0.94F, 0.84F};
constexpr gfx::Color kMuted{0.68F, 0.58F, 0.49F};

constexpr float kSmall = 11;
constexpr float kMedium = 16;
constexpr float kLarge = 40;

constexpr gfx::RectI kTitleBox{0, 28, gfx::kCanvasWidth, 52};
constexpr gfx::RectI kSubtitleBox{0, 84, gfx::kCanvasWidth, 24};
constexpr gfx::RectI kNoticeBox{40, 454, 720, 66};
constexpr int kBorder = 2;
constexpr int kPadding = 18;
// Counted in bytes, and without the three dots put in front.
constexpr std::size_t kLongestFolder = 68;

/// Stand-ins for signs that are common in paths, but that the font lacks or that would count as markup.
constexpr std::pair<char, char> kStandIns[] = {{'\\', '/'}, {'_', '-'},  {'(', '\''},
                                               {')', '\''}, {'<', '\''}, {'>', '\''}};

// Changes a copy meant for the screen only: C:\My_Games (old) is shown as C:/My-Games 'old'.
std::string showable(std::string_view text) {
    std::string shown(text);
    for (const auto& [sign, standIn] : kStandIns) std::ranges::replace(shown, sign, standIn);
    return shown;
}

/// Keeps the end, which tells one installation from another.
std::string shortened(const std::string& folder) {
    if (folder.size() <= kLongestFolder) return folder;
    // The subtraction cannot wrap, as shorter folders have returned already. A place counted in
    // bytes may fall inside a character, so the cut goes through nextUtf8.
    return "..." + folder.substr(nextUtf8(folder, folder.size() - kLongestFolder));
}

}  // namespace

// The alignment here is the horizontal one; write() adds the vertical middle to each text.
struct FinderView::Pen {
    float size;
    gfx::Color color;
    int align = 0;
};

FinderView::FinderView(gfx::Renderer& renderer, gfx::TextureUploader& uploader, std::string leaveLabel)
    : renderer_(renderer), atlas_(&uploader), leaveLabel_(std::move(leaveLabel)) {}

void FinderView::draw(const FinderMenu& menu) {
    // Done before the first text of each draw, so that a changed output scale takes effect at
    // once.
    atlas_.setOutputScale(renderer_.outputScale());
    renderer_.fillRect(gfx::toRectF(gfx::kCanvasRect), kBackdrop);
    write("Quillory", {kLarge, kGold, kAlignCenter}, kTitleBox);
    write("Choose a game", {kMedium, kMuted, kAlignCenter}, kSubtitleBox);
    // The menu has one row for each item below kLeaveItem, which keeps the index in range.
    for (int row = 0; row < FinderMenu::kLeaveItem; ++row) drawRow(menu, row);
    write(menu.notice(), {kMedium, kGold, kAlignCenter}, kNoticeBox);

    const gfx::RectI button = FinderMenu::itemRect(FinderMenu::kLeaveItem);
    drawPlate(button, menu.selected() == FinderMenu::kLeaveItem);
    write(leaveLabel_, {kMedium, kCream, kAlignCenter}, button);
}

void FinderView::drawPlate(const gfx::RectI& rect, bool selected) {
    if (selected) {
        // The frame is a larger gold rectangle filled first; the plate then covers all but 2 units
        // on each side. For the first row, 640 by 58 at (80, 124), it is 644 by 62 at (78, 122).
        const gfx::RectI frame{rect.x - kBorder, rect.y - kBorder, rect.w + 2 * kBorder, rect.h + 2 * kBorder};
        renderer_.fillRect(gfx::toRectF(frame), kGold);
    }
    renderer_.fillRect(gfx::toRectF(rect), selected ? kSelectedPlate : kPlate);
}

void FinderView::drawRow(const FinderMenu& menu, int row) {
    const auto& [variant, assets] = menu.rows()[row];
    const gfx::RectI plate = FinderMenu::itemRect(row);
    drawPlate(plate, menu.selected() == row);

    const gfx::RectI inside{plate.x + kPadding, plate.y, plate.w - 2 * kPadding, plate.h};
    // No folder means the game cannot be played yet, so the row is muted and offers the search
    // instead.
    if (assets.empty()) {
        write(variant->shortTitle, {kMedium, kMuted}, inside);
        write("Find its folder...", {kMedium, kMuted, kAlignRight}, inside);
        return;
    }
    // The title and the folder share the plate through overlapping boxes. Of a height of 58, the
    // title's box takes the top 43 and centres it near 21, while the folder's box takes the lower
    // 29 and centres it near 43.
    const gfx::RectI heading{inside.x, inside.y, inside.w, inside.h * 3 / 4};
    write(variant->shortTitle, {kMedium, kCream}, heading);
    write("Play", {kMedium, kGold, kAlignRight}, inside);
    write(shortened(assets), {kSmall, kMuted}, {inside.x, inside.y + inside.h / 2, inside.w, inside.h / 2});
}

void FinderView::write(std::string_view text, const Pen& pen, const gfx::RectI& box) {
    const gfx::text::TextStyle style{
        .font = gfx::text::builtinFont(), .size = pen.size, .color = pen.color, .align = pen.align | kAlignMiddle};
    // The layout knows only the box's size; its position comes in when it is drawn.
    const auto layout = gfx::text::layoutText(showable(text), style, box.w, box.h);
    gfx::text::drawLayout(*layout, renderer_, atlas_, gfx::toPointF(box.x, box.y), 1);
}

}  // namespace kestrel::app
