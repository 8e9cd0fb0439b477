/*
 * Keeps the open ledgers in step through one shared state that holds the money, the tab, the mode,
 * the quest text and the height of the quest panel, while rank, date and score belong to the
 * single window. Opening a ledger first seeds the money, then, once its children exist, shows a
 * tab, settles the quest text and starts a timer. On a tick one ledger advances the shared state
 * and repaints money and panel on the others too. Script calls change the state or the window's
 * own values and refresh the labels concerned.
 */
#include "games/orv2/ledger.h"

#include <algorithm>
#include <cmath>

#include "assets/string_table.h"
#include "base/numbers.h"
#include "game/windows/dynamic_window.h"
#include "games/orv2/orv2_world.h"
#include "lua/helpers.h"
#include "script/money.h"
#include "script/script_context.h"
#include "ui/modal_window.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kTickMs = 100;
constexpr double kLargeMoney = 999999999;
constexpr const char* kLargeMoneyMarkup = " <font size='25'>";
constexpr const char* kFirstTab = "factories";

// Drops the fraction and turns negative amounts and NaN into 0: 12.9 becomes 12, and -7.5 becomes
// 0.
double wholeMoney(double value) {
    return std::isnan(value) ? 0 : std::max(0.0, std::trunc(value));
}

std::string wholeText(double value) {
    return std::to_string(saturate<long long>(value));
}

// `table` must be an absolute index, since pushing the key shifts relative ones. The raw read runs
// no metamethods, and a numeric string such as "5" yields the fallback because the type has to be
// a number.
double numberField(lua_State* L, int table, const char* key, double fallback) {
    script::StackGuard guard(L);
    lua_pushstring(L, key);
    lua_rawget(L, table);
    return lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : fallback;
}

}  // namespace

Ledger::Ledger(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {
    // `state` dereferences `ownState_` whenever there is no world, so it has to exist from
    // construction on.
    if (!orv2World(context)) ownState_ = std::make_unique<LedgerState>();
}

Ledger::~Ledger() = default;

std::vector<Ledger*> Ledger::findAll(const ui::WindowManager& manager) {
    std::vector<Ledger*> ledgers;
    const auto& modals = manager.modalStack();
    for (auto modal = modals.rbegin(); modal != modals.rend(); ++modal) {
        ui::Window* found =
            ui::findWindowIf(**modal, [](ui::Window& window) { return dynamic_cast<Ledger*>(&window) != nullptr; });
        // The predicate has already established the type, so the cast needs no check.
        if (found) ledgers.push_back(static_cast<Ledger*>(found));
    }
    return ledgers;
}

bool Ledger::isTab(std::string_view tab) {
    return std::ranges::find(kTabs, tab) != std::end(kTabs);
}

LedgerState& Ledger::state() const {
    if (Orv2World* world = orv2World(context_)) return world->ledgerState;
    return *ownState_;
}

void Ledger::init(const ui::Style& style) {
    Window::init(style);
    showQuestY_ = ui::readInt(style, "showQuestY", 0);
    hideQuestY_ = ui::readInt(style, "hideQuestY", hideQuestY_);
    const std::unique_ptr<ui::Style> data = style.child("data");
    // Without a "data" child the shared money stays untouched, and rank, date and score stay 0.
    if (!data) return;
    const double money = wholeMoney(data->number("money").value_or(0));
    rank_ = data->number("rank").value_or(0);
    weeks_ = data->number("weeks").value_or(0);
    days_ = data->number("days").value_or(0);
    score_ = data->number("score").value_or(0);
    const std::vector<Ledger*> others = findAll(manager);
    // When another ledger is open, just the target changes: with 500 shown and 800 given, the
    // display rolls on from 500. A first ledger starts with both at 800 and does not roll.
    if (std::ranges::any_of(others, [this](Ledger* ledger) { return ledger != this; })) {
        state().setMoneyTarget(money);
    } else {
        LedgerState& shared = state();
        shared.moneyShown = shared.moneyTarget = std::min(money, LedgerState::kMaxMoney);
    }
}

void Ledger::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    LedgerState& shared = state();
    // The remembered tab is empty after a reset and may be unknown; both cases fall back to
    // `kFirstTab`.
    showTab(orv2World(context_) && isTab(shared.tab) ? shared.tab : kFirstTab);

    ui::Window* questText = findByName("quest_text");
    const std::vector<Ledger*> ledgers = findAll(manager);
    const bool another = std::ranges::any_of(ledgers, [this](Ledger* ledger) { return ledger != this; });
    // A text set by the layout wins and becomes the shared one. Otherwise the text of an already
    // open ledger is taken over, and with no other ledger open an old text is dropped.
    if (questText && !questText->label().empty()) {
        shared.questText = questText->label();
    } else if (another) {
        ui::setWindowLabel(questText, shared.questText);
    } else {
        shared.questText.clear();
    }
    if (shared.questY == LedgerState::kQuestUnplaced) shared.questY = hideQuestY_;
    placeQuestPanel();
    refreshBadge();
    manager.addTimer(id, kTickMs, false);
}

void Ledger::placeQuestPanel() {
    if (ui::Window* quest = findByName("quest")) quest->rect.y = state().questY;
}

void Ledger::showTab(const std::string& tab) {
    // Remembered in the world, so that a ledger opened later starts on the same tab.
    if (Orv2World* world = orv2World(context_)) world->ledgerState.tab = tab;
    for (const char* tabName : kTabs) {
        if (ui::Window* body = findByName(tabName)) body->setVisible(tab == tabName);
    }
    // The other tabs lose their contents, so a tab has to be rebuilt whenever it is shown again,
    // as happens below for the wanted one.
    for (const char* tabName : kTabs) {
        if (tab == tabName) continue;
        if (auto* body = dynamic_cast<DynamicWindow*>(findByName(tabName))) body->clearChildren();
    }
    // A rebuild runs Lua, which may close this ledger; the button is looked up afterwards.
    if (auto* body = dynamic_cast<DynamicWindow*>(findByName(tab))) body->rebuild();
    if (auto* button = dynamic_cast<ui::ButtonWindow*>(findByName("btn_" + tab))) button->setToggleState(true);
}

void Ledger::setContents(const std::string& tab) {
    if (isTab(tab)) {
        showTab(tab);
    } else {
        context_.log.log("[orv2] SetLedgerContents: '" + tab +
                         "' is not a ledger tab (messages, factories, inventory)");
    }
}

void Ledger::updateContents(const std::string& tab) {
    if (!isTab(tab)) {
        context_.log.log("[orv2] UpdateLedgerContents: '" + tab +
                         "' is not a ledger tab (messages, factories, inventory)");
        return;
    }
    auto* body = dynamic_cast<DynamicWindow*>(findByName(tab));
    // A hidden tab is skipped: `showTab` rebuilds it when it is next shown.
    if (body && body->isVisible()) body->rebuild();
}

// The map and port buttons may lie outside the ledger, so the search covers its whole modal, or
// all windows when it is in none.
ui::Window* Ledger::findInModalLayer(std::string_view wanted) {
    if (ui::ModalWindow* layer = modalRoot()) return layer->findByName(wanted);
    return manager.findByName(wanted);
}

void Ledger::setMode(const std::string& mode) {
    if (mode != "port" && mode != "map") {
        context_.log.log("[orv2] SetLedgerMode: '" + mode + "' is not a mode (port, map)");
        return;
    }
    state().mode = mode;
    // The buttons lead to the other place: mode "port" shows the pair to the map and hides the
    // pair to the port.
    const std::pair<const char*, bool> buttons[] = {
        {"to_map", mode == "port"},
        {"to_map_label", mode == "port"},
        {"to_port", mode == "map"},
        {"to_port_label", mode == "map"},
    };
    for (const auto& [buttonName, shown] : buttons) {
        ui::Window* window = findInModalLayer(buttonName);
        if (!window) continue;
        window->setVisible(shown);
        if (auto* button = dynamic_cast<ui::ButtonWindow*>(window)) button->resetState();
    }
}

void Ledger::setQuestHint(const std::string& text) {
    // The text also steers the panel: the next tick slides it according to whether the text is
    // empty.
    state().questText = text;
    ui::setWindowLabel(findByName("quest_text"), text);
}

void Ledger::reset(double money) {
    LedgerState& shared = state();
    // Shown and target become equal, so the amount jumps instead of rolling. Running this once per
    // open ledger sets the same values again.
    shared.moneyShown = shared.moneyTarget = std::min(wholeMoney(money), LedgerState::kMaxMoney);
    shared.questText.clear();
    refreshMoney();
    ui::setWindowLabel(findByName("quest_text"), "");
}

void Ledger::updateBadge(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) return;
    // Turns a relative index into an absolute one, as `numberField` needs: with 3 values on the
    // stack, -1 becomes 3 - 1 + 1 = 3.
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    // A field that is absent or not a number keeps its present value, so a script may pass just
    // what changed.
    state().setMoneyTarget(numberField(L, table, "money", state().moneyTarget));
    rank_ = numberField(L, table, "rank", rank_);
    weeks_ = numberField(L, table, "weeks", weeks_);
    days_ = numberField(L, table, "days", days_);
    score_ = numberField(L, table, "score", score_);
    refreshBadge();
}

void Ledger::refreshMoney() {
    const double shown = state().moneyShown;
    std::string text = script::formatMoney(context_.luaThread(), shown);
    // 999999999 is still shown plainly; from 1000000000 on the text gets the font markup in front.
    if (shown > kLargeMoney) text = kLargeMoneyMarkup + text;
    ui::setWindowLabel(findByName("money"), text);
}

void Ledger::refreshDate() {
    lua_State* L = context_.luaThread();
    script::StackGuard guard(L);
    lua_pushstring(L, "hsqDate");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // The date text comes from the script function `hsqDate`, called with weeks and days. Without
    // such a function the label stays as it is, as it does for a result that is empty or not a
    // string.
    if (lua_type(L, -1) != LUA_TFUNCTION) return;
    lua_pushnumber(L, weeks_);
    lua_pushnumber(L, days_);
    // A failing date leaves the label as it was; the game has its own ways to tell.
    if (lua_pcall(L, 2, 1, 0) != 0) return;
    if (lua_type(L, -1) != LUA_TSTRING || lua_strlen(L, -1) == 0) return;
    ui::setWindowLabel(findByName("date"), std::string(script::toStringView(L, -1)));
}

std::string Ledger::scoreText() const {
    // Rank 0 gives an empty text, which blanks the score label.
    if (rank_ == 0) return "";
    const double score = std::isnan(score_) ? 0 : std::trunc(score_);
    return context_.strings.format("formatScore", {script::formatMoney(context_.luaThread(), score)});
}

void Ledger::refreshBadge() {
    // A ledger without a badge skips the money label here too; `onTimer` and `reset` still refresh
    // it.
    if (!findByName("badge")) return;
    refreshMoney();
    refreshDate();
    const std::string rankText = context_.strings.format("rank_" + wholeText(rank_));
    // A rank without a text in the string table leaves the label unchanged.
    if (rankText != assets::kMissingText) ui::setWindowLabel(findByName("rank"), rankText);
    ui::setWindowLabel(findByName("score"), scoreText());
}

bool Ledger::onTimer() {
    LedgerState& shared = state();
    const double nowMs = manager.clockMs;
    // Ledgers sharing a state each have a timer. The first to run at a given clock value advances
    // the state and the rest stop here; otherwise two open ledgers would roll the money twice as
    // fast.
    if (nowMs == shared.lastTickMs) return true;
    shared.lastTickMs = nowMs;
    const int oldY = shared.questY;
    // After a reset the panel slides from its hidden place.
    if (shared.questY == LedgerState::kQuestUnplaced) shared.questY = hideQuestY_;
    shared.questY = slideQuestPanel(shared.questY, showQuestY_, hideQuestY_, !shared.questText.empty());
    const bool rolled = shared.rollMoney();
    // Nothing moved, so no label needs to be set again.
    if (!rolled && shared.questY == oldY) return true;

    std::vector<Ledger*> ledgers = findAll(manager);
    // `findAll` returns one ledger per modal, so this one may not be among them and is added to be
    // repainted as well.
    if (std::ranges::find(ledgers, this) == ledgers.end()) ledgers.push_back(this);
    for (Ledger* ledger : ledgers) {
        ledger->placeQuestPanel();
        ledger->refreshMoney();
    }
    return true;
}

std::string Ledger::describe() const {
    std::string visible;
    for (const char* tabName : kTabs) {
        const ui::Window* body = findByName(tabName);
        if (body && body->isVisible()) {
            visible = tabName;
            break;
        }
    }
    // The tab reported is the first visible one, not the remembered one, and is empty when none is
    // visible.
    const LedgerState& shared = state();
    return " money=" + wholeText(shared.moneyShown) + " target=" + wholeText(shared.moneyTarget) + " tab=\"" + visible +
           "\"";
}

}  // namespace kestrel::game::orv2
