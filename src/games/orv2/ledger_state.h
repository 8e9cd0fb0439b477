#pragma once

#include <string>

namespace kestrel::game::orv2 {

/// What every ledger of the second game shows, kept by the world so that it outlives the ledger windows.
struct LedgerState {
    /// The y of the quest panel before any ledger placed it.
    static constexpr int kQuestUnplaced = 800;
    static constexpr double kMaxMoney = 4294967295.0;

    /// Clamped to 0 .. `kMaxMoney` and cut to a whole amount. False when it is the target already. The display then
    /// rolls toward it in steps of a seventh of the distance.
    bool setMoneyTarget(double value);
    /// One roll step; false when the display shows the target already.
    bool rollMoney();

    std::string tab;
    int questY = kQuestUnplaced;
    double moneyShown = 0;
    double moneyTarget = 0;
    double moneyStep = 0;
    std::string questText;
    std::string mode;
    /// The window clock of the last tick that a ledger processed.
    double lastTickMs = -1;
};

/// The quest panel's y one tick later: a half of the way between its two places at a time, never past its target.
int slideQuestPanel(int questY, int showY, int hideY, bool showing);

}  // namespace kestrel::game::orv2
