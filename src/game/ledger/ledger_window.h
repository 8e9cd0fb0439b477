#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/hsq_window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

class DookieDropper;

/// How often the world calls `LedgerWindow::tick`.
inline constexpr int kLedgerStepMs = 50;

/// The third game's status panel. The game's script lays it out; this class fills the children that it knows by name
/// from the global `Player`. Each of them may be missing.
class LedgerWindow : public ui::HSQWindow {
public:
    LedgerWindow(ui::WindowManager& owner, script::ScriptContext& context);

    /// Once, after the layout script has run.
    void attach();
    /// Sections: "all", "newplayer", "time", "money", "rank", "quest", "factory", "portview" and "mapview". `text` is
    /// the quest's.
    void update(std::string_view section, const std::string& text);
    void tick();

    void showMoney();
    /// "on", "flash", or anything else for off. A second "flash" in a row neither blinks nor sounds.
    void setQuestIndicator(std::string_view state);
    void setQuestBadge(bool complete);
    void animateProduction();

    std::string_view typeName() const override { return "LedgerWindow"; }

private:
    double playerNumber(std::string_view field, double fallback) const;
    /// The game keeps its money in single precision.
    float playerMoney() const;

    void rollMoneyTo(float money);
    void stepMoney();
    void showRank();
    void showScore();
    void showFactories();
    void showViewButton(bool inPort);
    /// Skips the displays that are gone, also when `visit` destroys one.
    void forEachDisplay(const std::function<void(DookieDropper&)>& visit) const;

    script::ScriptContext& context_;
    double shownMoney_ = 0;
    double targetMoney_ = 0;
    double moneyStep_ = 0;
    /// Stays set after the blinking has ended. A new ledger counts as having flashed.
    bool flashing_ = true;
    int flashCountdown_ = 0;
    std::string badgeImage_;
    std::vector<ui::WindowId> productionDisplays_;
};

}  // namespace kestrel::game
