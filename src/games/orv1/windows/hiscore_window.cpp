/*
 * Specialises the shared hiscore table: scores pass through the money text into the "formatScore"
 * template, and once the shared table is built, the caption is set from the stored "gamemode"
 * preference.
 */
#include "games/orv1/windows/hiscore_window.h"

#include <algorithm>

#include "games/orv1/text/money_text.h"
#include "script/script_context.h"
#include "sdk/user/hiscore_tables.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/text_window.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {

std::string HiscoreWindow::formatScore(const sdk::HiscoreEntry& entry) const {
    // The cap comes before the formatting, so 1500000000 is written as 999999999.
    const std::string money = moneyText(context().strings, static_cast<double>(std::min(entry.score, kShownScoreCap)));
    return context().strings.format("formatScore", {money, "", "", "", ""});
}

void HiscoreWindow::buildTable() {
    game::HiscoreWindow::buildTable();
    // The caption is the first text window of the name; another window may carry the name before it.
    auto* caption = dynamic_cast<ui::TextWindow*>(ui::findWindowIf(
        *this, [](ui::Window& window) { return window.name == "gamemode" && dynamic_cast<ui::TextWindow*>(&window); }));
    if (!caption) return;
    // Without a user store the mode counts as "0", which gives the empire caption; any other value
    // gives the free one.
    const std::string mode = context().userStore ? context().userStore->pref("gamemode", "0") : "0";
    caption->setLabel(context().strings.format(mode != "0" ? "free_mode" : "empire_mode"));
}

}  // namespace kestrel::game::orv1
