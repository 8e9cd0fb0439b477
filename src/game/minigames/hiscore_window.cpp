/*
 * Shows the local score table and plays the part of an online service that cannot be reached.
 * Buttons and scripts choose a state; `showState` stores it, rebuilds panels and rows, and then
 * lets the script update its buttons. The two states that stand for a pending request are ended by
 * a short timer, which moves them to the offline error. Rows are found once by name and kept as
 * window ids, which are looked up again at each fill.
 */
#include "game/minigames/hiscore_window.h"

#include <algorithm>
#include <span>

#include "base/format.h"
#include "game/minigames/score_info.h"
#include "game/score_text.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/script_sink.h"
#include "ui/widgets/text_window.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

constexpr int kServerDelayMs = 20;
constexpr int kLargestNameSize = 20;
constexpr int kSmallestNameSize = 2;

// `showPanels` hides these before it shows the ones for the current state. A panel that is missing
// here would stay visible after a change of state.
constexpr std::string_view kPanels[] = {
    "eligible", "eligibleasterisk", "server",          "error", "info",     "category",           "local",
    "global",   "topplayers",       "congratulations", "dnq",   "yourrank", "yourrankglobalinfo", "rankvalue",
    "scrollup", "scrolldown",
};

// The span only views the entries of the store, so use it at once and do not keep it. Without a
// store it is empty, and the rows come out blank.
std::span<const sdk::HiscoreEntry> entriesOfGameMode(const sdk::UserStore* users) {
    if (!users) return {};
    return users->hiscores().table(users->gameModeTable());
}

// Tries sizes from the largest down and measures after each change. At the smallest size it stops
// even if the text still does not fit, which is what ends the loop.
void shrinkToFit(ui::TextWindow& text) {
    for (int size = kLargestNameSize;; --size) {
        text.setTextSize(static_cast<float>(size));
        const gfx::RectI bounds = text.textBounds();
        if (size == kSmallestNameSize || (bounds.w <= text.rect.w && bounds.h <= text.rect.h)) return;
    }
}

}  // namespace

bool isScoreAvailable(const script::ScriptContext& context) {
    return context.userStore && context.userStore->hasScore("");
}

HiscoreWindow::HiscoreWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context), open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

// The rows can be found only now that the children exist. Entering the initial state fills the
// table and updates the buttons; its timer then changes nothing, as that state is not a pending
// one.
void HiscoreWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    int number = 0;
    for (Row& row : rows_) row = findRow(++number);
    enterServerState(state_);
}

// Row 3 consists of "name3", "score3", "info3", "3" and "p1_3". A missing window leaves
// `kNoWindow`, and that cell is skipped when the row is filled.
HiscoreWindow::Row HiscoreWindow::findRow(int number) const {
    const auto find = [&](const char* prefix) {
        const ui::Window* window = findByName(prefix + std::to_string(number));
        return window ? window->id : ui::kNoWindow;
    };
    return {
        .name = find("name"), .score = find("score"), .info = find("info"), .rank = find(""), .marker = find("p1_")};
}

void HiscoreWindow::enterServerState(State state) {
    manager.addTimer(id, kServerDelayMs, /*catchUp=*/false);
    showState(state);
}

// The state is stored first because the panels depend on it, and the script runs last so that it
// reads the new state. The test inside the script text keeps a script without `UpdateButtons` from
// raising an error.
void HiscoreWindow::showState(State state) {
    state_ = state;
    buildTable();
    if (manager.scriptSink) manager.scriptSink->runString("if UpdateButtons then UpdateButtons() end");
}

bool HiscoreWindow::handleMessage(const ui::Message& message) {
    if (message.type != ui::kButtonPress) return false;
    // The local view needs no request, so no timer is set. One that is still running does no harm,
    // as `onTimer` leaves this state alone.
    if (message.name == "viewlocal") {
        showState(State::kLocalView);
    } else if (message.name == "view") {
        enterServerState(State::kSubmitting);
    } else if (message.name == "categoryleft" || message.name == "categoryright") {
        enterServerState(State::kChangingCategory);
    } else if (message.name == "scrollup" || message.name == "scrolldown") {
        buildTable();
    } else {
        return false;
    }
    return true;
}

// The state is tested again because the player may have gone to the local view since the timer was
// set.
bool HiscoreWindow::onTimer() {
    if (state_ == State::kSubmitting || state_ == State::kChangingCategory) showState(State::kOfflineError);
    return false;
}

// With three entries, rows 1 to 3 are filled and rows 4 to 10 get null, which clears what an
// earlier table left there. More than ten entries are cut off.
void HiscoreWindow::buildTable() {
    showPanels();
    const auto entries = entriesOfGameMode(context_.userStore.get());
    filledRows_ = std::min(kRowCount, entries.size());
    for (std::size_t i = 0; i < kRowCount; ++i) fillRow(rows_[i], i < filledRows_ ? &entries[i] : nullptr);
}

// A description may lack any of the panels; a missing one is ignored.
void HiscoreWindow::showChild(std::string_view childName, bool visible) {
    if (ui::Window* child = findByName(childName)) child->setVisible(visible);
}

void HiscoreWindow::showPanels() {
    const bool localOnly = context_.isEnabled("hiscorelocal");
    for (const std::string_view panel : kPanels) showChild(panel, false);
    // In local-only mode "topplayers" takes the place of "local", which is shown only if the
    // description has no such panel.
    showChild("local", !localOnly || !findByName("topplayers"));
    showChild("topplayers", localOnly);
    // The two right panels exclude each other, and local-only mode hides both. Both are set on
    // each call, so they need no entry in `kPanels`.
    showChild("rightpanel", !localOnly && state_ == State::kLocalView);
    showChild("rightpanelsmall", !localOnly && state_ != State::kLocalView);
    if (!localOnly) showOnlinePanels();
}

// Expects the panels to be hidden already and only shows some. Both pending states share the
// "server" panel.
void HiscoreWindow::showOnlinePanels() {
    if (state_ == State::kLocalView) {
        showChild("info", true);
        showChild("eligible", isScoreAvailable(context_));
    } else if (state_ != State::kOfflineError) {
        showChild("server", true);
    } else if (auto* error = ui::findAs<ui::TextWindow>(*this, "error")) {
        error->setLabel("Unable to connect to server. Please try again later.");
        error->setVisible(true);
    }
}

void HiscoreWindow::fillRow(const Row& row, const sdk::HiscoreEntry* entry) {
    const auto fill = [&](ui::WindowId cell, std::string label) {
        auto* text = ui::findAs<ui::TextWindow>(manager, cell);
        if (!text) return;
        text->setLabel(std::move(label));
        text->setVisible(entry != nullptr);
        // Only names are fitted. Each fit starts from the largest size again, so a short name
        // after a long one regains its size.
        if (cell == row.name) shrinkToFit(*text);
    };
    const script::MoneyFormat money = script::moneyFormat(context_.luaThread());
    fill(row.name, entry ? entry->name : "");
    fill(row.score, entry ? formatScore(*entry) : "");
    fill(row.rank, entry ? std::to_string(entry->rank) + "." : "");
    fill(row.info, entry ? formatScoreInfo(entry->text1, context_.strings, money) : "");
    // The marker is hidden for filled rows too.
    if (ui::Window* marker = manager.findWindow(row.marker)) marker->setVisible(false);
}

// `fillRow` calls this virtual method, so a derived window can change the score column alone.
std::string HiscoreWindow::formatScore(const sdk::HiscoreEntry& entry) const {
    return scoreText(context_, static_cast<double>(entry.score));
}

// The state is its script number: " state=5 rows=3" is the offline error with three filled rows.
std::string HiscoreWindow::describe() const {
    return format(" state=%d rows=%zu", static_cast<int>(state_), filledRows_);
}

}  // namespace kestrel::game
