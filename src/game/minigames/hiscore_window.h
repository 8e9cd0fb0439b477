#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::sdk {
struct HiscoreEntry;
}

namespace kestrel::game {

/// Fills ten rows of its description with the best scores of the current game mode. The description also has the
/// panels of an online service. There is no server, so every request ends in the offline error.
class HiscoreWindow : public ui::Window {
public:
    /// The scripts know these numbers.
    enum class State { kLocalView = 0, kSubmitting = 1, kChangingCategory = 2, kOfflineError = 5 };

    HiscoreWindow(ui::WindowManager& owner, script::ScriptContext& context);

    State state() const { return state_; }
    /// Shows the state, and has the script update its buttons.
    void enterServerState(State state);

    /// Brings the rows and the panels up to date.
    virtual void buildTable();
    virtual std::string formatScore(const sdk::HiscoreEntry& entry) const;

    std::string_view typeName() const override { return "HiscoreWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    bool onTimer() override;
    std::string describe() const override;

protected:
    script::ScriptContext& context() const { return context_; }

private:
    static constexpr std::size_t kRowCount = 10;

    struct Row {
        ui::WindowId name = ui::kNoWindow;
        ui::WindowId score = ui::kNoWindow;
        ui::WindowId info = ui::kNoWindow;
        ui::WindowId rank = ui::kNoWindow;
        ui::WindowId marker = ui::kNoWindow;
    };

    Row findRow(int number) const;
    void showState(State state);
    void showChild(std::string_view childName, bool visible);
    void showPanels();
    void showOnlinePanels();
    /// A row without an entry is emptied and hidden.
    void fillRow(const Row& row, const sdk::HiscoreEntry* entry);

    script::ScriptContext& context_;
    std::array<Row, kRowCount> rows_;
    State state_ = State::kLocalView;
    std::size_t filledRows_ = 0;
    ui::OpenWindows::Entry open_;
};

/// Whether the current player is in the table of the current game mode.
bool isScoreAvailable(const script::ScriptContext& context);

}  // namespace kestrel::game
