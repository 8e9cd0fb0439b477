#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/orv2/ledger_state.h"
#include "ui/window.h"

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// The second game's ledger: the rolling money, the company badge, three tabs of dynamic contents, a sliding quest
/// panel and the buttons to the map and the port. All open ledgers show one `LedgerState`.
class Ledger final : public ui::Window {
public:
    static constexpr const char* kTabs[] = {"messages", "factories", "inventory"};

    Ledger(ui::WindowManager& owner, script::ScriptContext& context);
    ~Ledger() override;

    /// The first ledger of each modal, from the top modal down.
    static std::vector<Ledger*> findAll(const ui::WindowManager& manager);
    static bool isTab(std::string_view tab);

    /// The world's, or the window's own when the run has no second-game world.
    LedgerState& state() const;

    void showTab(const std::string& tab);
    void setContents(const std::string& tab);
    void updateContents(const std::string& tab);
    void setMode(const std::string& mode);
    void setQuestHint(const std::string& text);
    void reset(double money);
    /// Reads the table at `index` of `L`; anything else changes nothing.
    void updateBadge(lua_State* L, int index);
    void refreshBadge();

    std::string_view typeName() const override { return "Ledger"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    void refreshMoney();
    void refreshDate();
    std::string scoreText() const;
    void placeQuestPanel();
    ui::Window* findInModalLayer(std::string_view wanted);

    script::ScriptContext& context_;
    int showQuestY_ = 0;
    int hideQuestY_ = 53;
    std::unique_ptr<LedgerState> ownState_;
    double rank_ = 0;
    double weeks_ = 0;
    double days_ = 0;
    double score_ = 0;
};

}  // namespace kestrel::game::orv2
