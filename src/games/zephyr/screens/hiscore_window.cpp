/*
 * Fills ten rows of high-score widgets from the user store for the world's current game mode, and
 * reacts to the buttons around them. Child widgets of the rows are looked up in postChildrenInit
 * and kept as window ids; updateTexts then hides the rows and a list of other parts, and has
 * fillTable show what there is data for. A mode change goes through the world, then updateTexts,
 * then the script's `UpdateButtons`. Scripts reach the window through natives bound to its id. A
 * missing world or user store leaves the table empty.
 */
#include "games/zephyr/screens/hiscore_window.h"

#include <algorithm>

#include "base/text.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/message.h"
#include "ui/script_sink.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

/// The children that the table hides before it shows what the local view needs.
constexpr std::string_view kHiddenParts[] = {
    "eligible", "eligibleasterisk", "server",          "error", "info",     "category",           "local",
    "global",   "topplayers",       "congratulations", "dnq",   "yourrank", "yourrankglobalinfo", "rankvalue",
    "scrollup", "scrolldown"};

/// The online views, which do not exist here.
constexpr std::string_view kOnlineButtons[] = {"view", "categoryleft", "categoryright", "submit"};

constexpr int kLeftPanelShift = 130;

// Asks for the current game mode's table alone, so the answer can change when the mode does; false
// without a world or a user store.
bool currentPlayerHasScore(script::ScriptContext& context) {
    const ZephyrWorld* world = findZephyrWorld(context);
    return world && context.userStore && context.userStore->hasScore(hiscoreTable(world->gameMode));
}

int getState(script::NativeCall& call) {
    const HiscoreWindow* window = boundWindow<HiscoreWindow>(call);
    return call.results(window ? window->viewState() : 0);
}

int scoreAvailable(script::NativeCall& call) {
    return call.results(currentPlayerHasScore(call.context()));
}

int updateText(script::NativeCall& call) {
    if (HiscoreWindow* window = boundWindow<HiscoreWindow>(call)) window->updateTexts();
    return 0;
}

int launchPrivacyPolicy(script::NativeCall& call) {
    call.context().log.log("[zephyr] LaunchPrivacyPolicy: no browser is opened (the page is gone)");
    return 0;
}

constexpr script::Native kHiscoreNatives[] = {{"GetState", getState},
                                              {"ScoreAvailable", scoreAvailable},
                                              {"UpdateText", updateText},
                                              {"LaunchPrivacyPolicy", launchPrivacyPolicy}};

// Takes null, because the lookups by name and id that feed it find nothing when a layout lacks the
// widget.
void showWindow(ui::Window* window, bool shown) {
    if (window) window->setVisible(shown);
}

ui::WindowId textChild(ui::Window& root, const std::string& name) {
    ui::Window* found = root.findByName(name);
    return dynamic_cast<ui::TextWindow*>(found) ? found->id : ui::kNoWindow;
}

}  // namespace

bool hiscoreLocal(const script::ScriptContext& context) {
    return leadingInteger(context.configValue("hiscorelocal")) != 0;
}

HiscoreWindow::HiscoreWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : ui::Window(owner), context_(context), natives_(context) {
    for (const script::Native& native : kHiscoreNatives) natives_.bind(native, id);
}

void HiscoreWindow::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    for (int i = 1; i <= kRows; ++i) {
        // Widget names count from 1 and rows_ from 0: with i = 1, rows_[0] gets "name1", "score1",
        // "1" and "p1_1".
        const std::string number = std::to_string(i);
        HiscoreRow& row = rows_[i - 1];
        row.name = textChild(*this, "name" + number);
        row.score = textChild(*this, "score" + number);
        row.rank = textChild(*this, number);
        const ui::Window* marker = findByName("p1_" + number);
        row.marker = marker ? marker->id : ui::kNoWindow;
    }
    if (hiscoreLocal(context_)) {
        // Adds to the present x, so it belongs in the setup: in updateTexts, which runs at each
        // mode change, the panel would move a further 130 every time.
        if (ui::Window* panel = findByName("leftpanel")) panel->rect.x += kLeftPanelShift;
    }
    gameModeLabel_ = textChild(*this, "gamemode");
    updateTexts();
    runUpdateButtons();
}

void HiscoreWindow::showChild(std::string_view childName, bool shown) {
    showWindow(findByName(childName), shown);
}

void HiscoreWindow::runUpdateButtons() {
    if (manager.scriptSink) manager.scriptSink->runString("UpdateButtons();");
}

void HiscoreWindow::updateTexts() {
    // The rows are hidden first, since a mode with fewer scores would otherwise keep rows of the
    // mode before: going from 10 entries to 4, rows 5 to 10 have to vanish.
    for (const HiscoreRow& row : rows_) {
        for (const ui::WindowId part : {row.name, row.score, row.rank, row.marker}) {
            showWindow(manager.findWindow(part), false);
        }
    }
    for (const std::string_view part : kHiddenParts) showChild(part, false);
    const ZephyrWorld* world = findZephyrWorld(context_);
    const int mode = world ? world->gameMode : 0;
    if (ui::Window* label = manager.findWindow(gameModeLabel_)) {
        // Text keys count from 1, so mode 0 reads "scores_gamemode1". A mode outside 0 to
        // kLastGameMode gets an empty label in place of a lookup.
        const bool known = mode >= 0 && mode <= kLastGameMode;
        ui::setWindowLabel(label, known ? "<outline color='000000' size='1'>" +
                                              context_.strings.format("scores_gamemode" + std::to_string(mode + 1)) +
                                              "</outline>"
                                        : std::string());
    }
    const bool local = hiscoreLocal(context_);
    showChild("rightpanel", !local);
    showChild("rightpanelsmall", false);
    fillTable();
    if (local) return;
    showChild("info", true);
    if (currentPlayerHasScore(context_)) {
        showChild("eligible", true);
        showChild("eligibleasterisk", true);
    }
}

void HiscoreWindow::fillTable() {
    const bool local = hiscoreLocal(context_);
    showChild("local", !local);
    showChild("topplayers", local);
    showChild("scrollup", false);
    showChild("scrolldown", false);
    const ZephyrWorld* world = findZephyrWorld(context_);
    // Points into the store's own table and is used within this call alone; null without a world
    // or store, which makes rowCount_ 0.
    const std::vector<sdk::HiscoreEntry>* entries =
        world && context_.userStore ? &context_.userStore->hiscores().table(hiscoreTable(world->gameMode)) : nullptr;
    // Compared as std::size_t before the cast, and capped at kRows so that i stays inside rows_:
    // 25 entries give 10 rows, 3 give 3.
    rowCount_ = entries ? static_cast<int>(std::min<std::size_t>(entries->size(), kRows)) : 0;
    for (int i = 0; i < rowCount_; ++i) {
        const sdk::HiscoreEntry& entry = (*entries)[i];
        const HiscoreRow& row = rows_[i];
        const std::string texts[] = {entry.name, std::to_string(entry.score), std::to_string(entry.rank) + "."};
        const ui::WindowId parts[] = {row.name, row.score, row.rank};
        for (int part = 0; part < 3; ++part) {
            ui::Window* window = manager.findWindow(parts[part]);
            ui::setWindowLabel(window, texts[part]);
            showWindow(window, true);
        }
    }
}

// Returns true for the two mode buttons alone; other buttons report false even where they are
// acted on.
bool HiscoreWindow::handleMessage(const ui::Message& message) {
    if (message.type != ui::kButtonPress) return false;
    const std::string& button = message.name;
    if (button == "gamemodeleft" || button == "gamemoderight") {
        ZephyrWorld* world = findZephyrWorld(context_);
        if (!world) return true;
        // Steps by one and wraps at both ends: left from mode 0 gives -1 and so kLastGameMode,
        // right from kLastGameMode goes to 0.
        int mode = world->gameMode + (button == "gamemoderight" ? 1 : -1);
        if (mode > kLastGameMode) mode = 0;
        if (mode < 0) mode = kLastGameMode;
        world->setGameMode(context_, mode);
        updateTexts();
        // Comes after updateTexts, which would otherwise hide again parts that the script may just
        // have shown.
        runUpdateButtons();
        return true;
    }
    if (button == "viewlocal") {
        viewState_ = 0;
        updateTexts();
        runUpdateButtons();
        return false;
    }
    if (button == "scrollup" || button == "scrolldown") {
        updateTexts();
        return false;
    }
    for (const std::string_view online : kOnlineButtons) {
        if (button == online) {
            context_.log.log("[zephyr] high scores: '" + button +
                             "' needs the online service, which does not exist here");
        }
    }
    return false;
}

std::string HiscoreWindow::describe() const {
    return " state=" + std::to_string(viewState_) + " rows=" + std::to_string(rowCount_);
}

}  // namespace kestrel::games::zephyr
