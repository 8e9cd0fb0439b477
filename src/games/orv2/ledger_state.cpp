/*
 * Brings the shown money and the quest panel's y nearer to their targets by one step a call;
 * setMoneyTarget fixes the step that later rollMoney calls add.
 */
#include "games/orv2/ledger_state.h"

#include <algorithm>
#include <cmath>

namespace kestrel::game::orv2 {
namespace {

constexpr double kRollSteps = 7;

}  // namespace

bool LedgerState::setMoneyTarget(double value) {
    const double target = std::isnan(value) ? 0 : std::trunc(std::clamp(value, 0.0, kMaxMoney));
    if (target == moneyTarget) return false;
    moneyTarget = target;
    const double direction = moneyShown > target ? -1 : 1;
    // At least 1, so that short distances end too: from 0 to 100 the step is 14, seven rolls reach
    // 98 and the eighth is cut back to 100.
    moneyStep = direction * std::max(1.0, std::trunc(std::abs(target - moneyShown) / kRollSteps));
    return true;
}

bool LedgerState::rollMoney() {
    if (moneyShown == moneyTarget) return false;
    moneyShown += moneyStep;
    if (moneyStep == 0 || (moneyStep < 0 && moneyShown < moneyTarget) || (moneyStep > 0 && moneyShown > moneyTarget)) {
        moneyShown = moneyTarget;
    }
    return true;
}

int slideQuestPanel(int questY, int showY, int hideY, bool showing) {
    const long long gap = static_cast<long long>(hideY) - showY;
    const long long step = gap < 1 ? 0 : gap / 2;
    const int target = showing ? showY : hideY;
    if (questY == target) return questY;
    // A gap of 1 halves to 0, which would never arrive.
    if (step == 0) return target;
    if (target == hideY) return static_cast<int>(std::min<long long>(questY + step, target));
    return static_cast<int>(std::max<long long>(questY - step, target));
}

}  // namespace kestrel::game::orv2
