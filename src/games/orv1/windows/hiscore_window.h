#pragma once

#include "game/minigames/hiscore_window.h"

namespace kestrel::game::orv1 {

/// The shared hiscore table, with scores as money and a caption that names the game mode.
class HiscoreWindow final : public game::HiscoreWindow {
public:
    /// Scores above this show as this.
    static constexpr std::int64_t kShownScoreCap = 999999999;

    using game::HiscoreWindow::HiscoreWindow;

    void buildTable() override;
    std::string formatScore(const sdk::HiscoreEntry& entry) const override;
};

}  // namespace kestrel::game::orv1
