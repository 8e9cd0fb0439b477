#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/open_windows.h"
#include "ui/window.h"
#include "ui/window_id.h"

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// The second game's high-score screen: the top ten of the local table of a game mode in ten rows of text windows that
/// its script lays out. The engine is offline, so the online lists and the scrolling show the same ten.
class HighScores final : public ui::Window {
public:
    static constexpr int kRows = 10;
    enum class Mode { kStory, kFree };

    HighScores(ui::WindowManager& owner, script::ScriptContext& context);
    ~HighScores() override;

    /// The newest one, or null.
    static HighScores* current(const ui::WindowManager& manager);

    Mode mode() const { return mode_; }
    /// Switches between the two modes.
    void nextMode();
    /// Fills the rows from the table of the mode.
    void refresh();

    std::string_view typeName() const override { return "HighScores"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

private:
    /// The row's windows by id: a script may destroy any of them.
    struct Row {
        ui::WindowId nameText = ui::kNoWindow;
        ui::WindowId scoreText = ui::kNoWindow;
        ui::WindowId rankText = ui::kNoWindow;
        ui::WindowId marker = ui::kNoWindow;
    };

    void findRows();
    void fillRow(const Row& row, const std::string* player, const std::string* score, const std::string* rank);
    std::size_t tableSize() const;

    script::ScriptContext& context_;
    std::array<Row, kRows> rows_{};
    Mode mode_ = Mode::kStory;
    int offset_ = 0;
    int rowsShown_ = 0;
    ui::OpenWindows::Entry open_;
};

/// A score in the words of the game string "formatScore".
std::string formatScore(const script::ScriptContext& context, std::int64_t score);

}  // namespace kestrel::game::orv2
