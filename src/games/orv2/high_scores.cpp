/*
 * Shows the first entries of the local score table for one game mode in windows that are found by
 * name. Once the children exist, the row windows are looked up, the starting mode is read from the
 * user's preferences and the rows are filled; switching the mode fills them again. Without a user
 * store the table counts as empty and the rows are blanked.
 */
#include "games/orv2/high_scores.h"

#include <algorithm>
#include <cstdlib>

#include "script/money.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

const std::vector<sdk::HiscoreEntry>& noEntries() {
    // Static, so that `refresh` can keep a reference to it just as it does to a stored table.
    static const std::vector<sdk::HiscoreEntry> empty;
    return empty;
}

ui::WindowId idOf(const ui::Window* window) {
    return window ? window->id : ui::kNoWindow;
}

void hide(ui::Window* window) {
    if (window) window->setVisible(false);
}

}  // namespace

std::string formatScore(const script::ScriptContext& context, std::int64_t score) {
    // The conversion to double is exact for scores up to 2^53. The money text is the first of five
    // arguments; the other four stay empty.
    const std::string money = script::formatMoney(context.luaThread(), static_cast<double>(score));
    return context.strings.format("formatScore", {money, "", "", "", ""});
}

HighScores::HighScores(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context), open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

HighScores::~HighScores() = default;

HighScores* HighScores::current(const ui::WindowManager& manager) {
    return manager.openWindows.current<HighScores>();
}

void HighScores::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // Has to come before `refresh`, which would otherwise find no window ids and fill nothing.
    findRows();
    if (context_.userStore) {
        const long stored = std::atol(context_.userStore->pref("gamemode", "0").c_str());
        // A stored "1" or anything larger selects free mode; "0", a negative number or text
        // without a leading number, which `atol` reads as 0, selects story mode.
        mode_ = std::clamp(stored, 0L, 1L) == 1 ? Mode::kFree : Mode::kStory;
    }
    refresh();
}

// Row 3 consists of the windows "name3", "score3", "3" and "p1_3". The first three must be text
// windows; one of another type is treated as absent.
void HighScores::findRows() {
    for (int i = 1; i <= kRows; ++i) {
        const std::string number = std::to_string(i);
        Row& row = rows_[static_cast<std::size_t>(i - 1)];
        row.nameText = idOf(dynamic_cast<ui::TextWindow*>(findByName("name" + number)));
        row.scoreText = idOf(dynamic_cast<ui::TextWindow*>(findByName("score" + number)));
        row.rankText = idOf(dynamic_cast<ui::TextWindow*>(findByName(number)));
        row.marker = idOf(findByName("p1_" + number));
    }
}

void HighScores::nextMode() {
    mode_ = mode_ == Mode::kStory ? Mode::kFree : Mode::kStory;
    refresh();
}

std::size_t HighScores::tableSize() const {
    // The table's key is the mode's number as text, "0" for story and "1" for free, so the order
    // of the enum's values matters.
    return context_.userStore ? context_.userStore->hiscores().table(std::to_string(static_cast<int>(mode_))).size()
                              : 0;
}

void HighScores::refresh() {
    const std::vector<sdk::HiscoreEntry>& table =
        context_.userStore ? context_.userStore->hiscores().table(std::to_string(static_cast<int>(mode_)))
                           : noEntries();
    offset_ = 0;
    // A table of 4 entries fills rows 0 to 3 and blanks 4 to 9; one of 25 shows its first ten.
    rowsShown_ = static_cast<int>(std::min<std::size_t>(table.size(), kRows));
    if (auto* caption = dynamic_cast<ui::TextWindow*>(findByName("mode"))) {
        caption->setLabel(context_.strings.format(mode_ == Mode::kFree ? "free_mode" : "story_mode"));
    }
    hide(findByName("scrollup"));
    hide(findByName("scrolldown"));
    for (int line = 0; line < kRows; ++line) {
        const Row& row = rows_[static_cast<std::size_t>(line)];
        if (line >= rowsShown_) {
            fillRow(row, nullptr, nullptr, nullptr);
            continue;
        }
        const sdk::HiscoreEntry& entry = table[static_cast<std::size_t>(offset_ + line)];
        const std::string score = formatScore(context_, entry.score);
        const std::string rank = std::to_string(static_cast<std::int32_t>(entry.rank)) + ".";
        fillRow(row, &entry.name, &score, &rank);
    }
}

// A null text empties and hides its window, while an empty string leaves it visible. The marker is
// hidden in both cases.
void HighScores::fillRow(const Row& row, const std::string* player, const std::string* score, const std::string* rank) {
    const std::pair<ui::WindowId, const std::string*> texts[] = {
        {row.nameText, player}, {row.scoreText, score}, {row.rankText, rank}};
    for (const auto& [windowId, text] : texts) {
        ui::Window* window = manager.findWindow(windowId);
        if (!window) continue;
        window->setLabel(text ? *text : "");
        window->setVisible(text != nullptr);
    }
    hide(manager.findWindow(row.marker));
}

std::string HighScores::describe() const {
    return " mode=" + std::to_string(static_cast<int>(mode_)) + " offset=" + std::to_string(offset_) +
           " rows=" + std::to_string(rowsShown_) + "/" + std::to_string(tableSize());
}

}  // namespace kestrel::game::orv2
