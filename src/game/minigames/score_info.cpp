/*
 * Turns the compact text logged with a score into a localized line with a rank title, an amount of
 * money and a count. Missing or unreadable figures count as 0, so a row still gets its text.
 */
#include "game/minigames/score_info.h"

#include <limits>

#include "assets/string_table.h"
#include "base/text.h"

namespace kestrel::game {
namespace {

constexpr double kCountLimit = 1e9;

struct Figures {
    double count = 0;
    double amount = 0;
};

// "3-120-45000" gives a count of 120 and an amount of 45000. With fewer than two dashes, as in
// "3-120", both stay 0.
Figures readFigures(std::string_view logged) {
    const std::size_t first = logged.find('-');
    const std::size_t second = first == std::string_view::npos ? first : logged.find('-', first + 1);
    if (second == std::string_view::npos) return {};
    const double count = leadingNumber(logged.substr(first + 1, second - first - 1)).value_or(0);
    const double amount = leadingNumber(logged.substr(second + 1)).value_or(0);
    return {count >= kCountLimit ? -std::numeric_limits<double>::infinity() : count, amount > 0 ? amount : 0};
}

}  // namespace

std::string formatScoreInfo(std::string_view logged, const assets::StringTable& strings,
                            const script::MoneyFormat& money) {
    const std::string title = strings.format(std::string("rank_") + (logged.empty() ? '1' : logged.front()));
    const Figures figures = readFigures(logged);
    const std::string amount = script::formatMoneyText(figures.amount, money.sign, money.separator);
    std::string count = script::formatMoneyText(figures.count, money.sign, money.separator);
    // The count borrows the money format for its thousands separators, so the currency sign has to
    // come out again.
    if (const std::size_t sign = count.find(money.sign); sign != std::string::npos) {
        count.erase(sign, money.sign.size());
    }
    return strings.format("score_info_format", {title, amount, count, "", ""});
}

}  // namespace kestrel::game
