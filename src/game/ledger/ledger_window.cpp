/*
 * Keeps the status panel in step with the script's `Player` table. `attach` must come first, as it
 * collects the production displays and sets the starting money; after that `update` refreshes the
 * parts that a section name covers. Slow changes are left to `tick`, which rolls the money towards
 * its target, blinks the quest badge and moves the production displays on. The children are looked
 * up by name or id at each use, so no pointers to them are held.
 */
#include "game/ledger/ledger_window.h"

#include <algorithm>
#include <cstdint>

#include "game/calendar.h"
#include "game/ledger/dookie_dropper.h"
#include "game/score_text.h"
#include "game/windows/window_helpers.h"
#include "script/money.h"
#include "script/script_context.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/button_window.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

// With a tick each 50 ms, a change of money rolls for about a second.
constexpr int kMoneySteps = 20;
// Long enough for three blinks of 500 ms.
constexpr int kFlashMs = 1500;
constexpr int kBlinkMs = 500;
constexpr std::string_view kBadgeName = "ledger_questgoals";

// Rows run from the largest amount down, because the first match wins: 2e9 gets size 22, while 5e7
// matches no row and gets no font tag.
struct MoneySize {
    double from;
    int fontSize;
};

/// Long amounts shrink to fit their field.
constexpr MoneySize kMoneySizes[] = {{1e11, 20}, {1e9, 22}, {1e8, 25}};

}  // namespace

LedgerWindow::LedgerWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : HSQWindow(owner), context_(context) {
    setFill(false);
}

double LedgerWindow::playerNumber(std::string_view field, double fallback) const {
    return context_.global("Player")[field].number().value_or(fallback);
}

float LedgerWindow::playerMoney() const {
    return static_cast<float>(playerNumber("money", 0));
}

void LedgerWindow::attach() {
    // Equal amounts keep the first update from rolling the money up from zero.
    shownMoney_ = targetMoney_ = playerMoney();
    productionDisplays_.clear();
    ui::forEachWindow(*this, [this](Window& window) {
        if (dynamic_cast<DookieDropper*>(&window)) productionDisplays_.push_back(window.id);
    });
    update("all", "");
}

void LedgerWindow::update(std::string_view section, const std::string& text) {
    const bool newPlayer = section == "newplayer";
    // "all" leaves out the quest text and the view buttons, which are tested by their own section
    // names below.
    const auto covers = [&](std::string_view part) { return newPlayer || section == "all" || section == part; };

    if (covers("time")) {
        const std::string date = formatDate(context_.strings, playerNumber("time", 0));
        setWindowLabel(findByName("day"), date);
    }
    if (covers("money")) rollMoneyTo(playerMoney());
    // Rolling writes the label only from the next tick, and not at all if the amount is unchanged,
    // so a new player's money is written here at once.
    if (newPlayer) showMoney();
    if (covers("rank")) showRank();
    if (newPlayer || section == "quest") setWindowLabel(findByName("questText"), text);
    if (covers("factory")) showFactories();
    if (section == "portview" || section == "mapview") showViewButton(section == "portview");
    if (covers("time") || covers("money")) showScore();
}

void LedgerWindow::tick() {
    if (shownMoney_ != targetMoney_) stepMoney();
    if (flashing_) {
        flashCountdown_ = std::max(0, flashCountdown_ - kLedgerStepMs);
        // The badge shows complete in the lower half of each 500 ms: a countdown of 1450 leaves
        // 450 and shows incomplete, 1200 leaves 200 and shows complete. At 0 it comes to rest on
        // complete.
        setQuestBadge(flashCountdown_ % kBlinkMs < kBlinkMs / 2);
    }
    forEachDisplay(&DookieDropper::animate);
}

void LedgerWindow::rollMoneyTo(float money) {
    if (money == targetMoney_) return;
    targetMoney_ = money;
    // The step is measured from the amount on show, so a new target in the middle of a roll
    // carries on from there. From 100 to 300 it is 10 a tick.
    moneyStep_ = static_cast<float>((targetMoney_ - shownMoney_) / kMoneySteps);
}

void LedgerWindow::stepMoney() {
    shownMoney_ += moneyStep_;
    const bool onTheWay =
        (moneyStep_ < 0 && shownMoney_ > targetMoney_) || (moneyStep_ > 0 && shownMoney_ < targetMoney_);
    // Rounding may make the last step miss the target. Landing on it exactly is what makes `tick`
    // stop stepping.
    if (!onTheWay) shownMoney_ = targetMoney_;
    showMoney();
}

void LedgerWindow::showMoney() {
    std::string text = script::formatMoney(context_.luaThread(), shownMoney_);
    const auto* size = std::ranges::find_if(kMoneySizes, [this](MoneySize row) { return shownMoney_ >= row.from; });
    if (size != std::end(kMoneySizes)) text = "<font size='" + std::to_string(size->fontSize) + "'>" + text + "</font>";
    setWindowLabel(findByName("money"), text);
}

void LedgerWindow::showRank() {
    const double rank = playerNumber("rank", 1);
    const std::string key = "rank_" + std::to_string(saturate<std::uint32_t>(static_cast<float>(rank)));
    setWindowLabel(findByName("rank"), context_.strings.get(key));
    // The score stays hidden at rank 1, which is also the rank assumed when the player has none.
    if (Window* score = findByName("score")) score->setVisible(rank != 1);
}

void LedgerWindow::showScore() {
    const double weeks = playerNumber("time", 0);
    // Average money per week: 5000 after 4 weeks scores 1250. Week 0 scores 0, which avoids the
    // division.
    const std::uint32_t score = weeks > 0 ? saturate<std::uint32_t>(playerMoney() / weeks) : 0;
    setWindowLabel(findByName("score"), scoreText(context_, score));
}

void LedgerWindow::showFactories() {
    const script::LuaValue factories = context_.global("Player")["factories"];
    // A display's window name is the key of its factory. One that isn't owned is hidden and not
    // refreshed, since it has no record to read.
    forEachDisplay([&](DookieDropper& display) {
        const bool owned = !factories[display.name].isNil();
        display.setVisible(owned);
        if (owned) display.refresh();
    });
}

void LedgerWindow::showViewButton(bool inPort) {
    ui::enableWindow(findByName("map_port"), !inPort);
    ui::enableWindow(findByName("port_map"), inPort);
}

void LedgerWindow::setQuestIndicator(std::string_view state) {
    // Without a badge the flash is neither sounded nor remembered, so a later "flash" can still
    // start one.
    if (!findByName(kBadgeName)) return;
    setQuestBadge(state == "on" || state == "flash");
    if (state != "flash") {
        flashCountdown_ = 0;
        flashing_ = false;
    } else if (!flashing_) {
        flashing_ = true;
        flashCountdown_ = kFlashMs;
        context_.postSoundEvent("quest_requirements_met");
    }
}

void LedgerWindow::setQuestBadge(bool complete) {
    auto* badge = ui::findAs<ui::BitmapWindow>(*this, kBadgeName);
    const std::string_view image =
        complete ? "image/badge_button_indicator_complete" : "image/badge_button_indicator_incomplete";
    // `tick` may ask for the same image at each step, so a repeat stops here. The name is stored
    // only once a badge is found, or one added later would miss its image.
    if (!badge || image == badgeImage_) return;
    badgeImage_ = image;
    badge->setImage(badgeImage_, badge->scale());
}

void LedgerWindow::animateProduction() {
    forEachDisplay(&DookieDropper::restartAnimation);
}

void LedgerWindow::forEachDisplay(const std::function<void(DookieDropper&)>& visit) const {
    // Each id is looked up just before its visit, so a display destroyed by an earlier visit is no
    // longer found.
    for (const ui::WindowId displayId : productionDisplays_) {
        if (auto* display = ui::findAs<DookieDropper>(manager, displayId)) visit(*display);
    }
}

}  // namespace kestrel::game
