#include <vector>

#include "bench/support/bench.h"
#include "games/orv1/module.h"
#include "games/orv1/orv1_world.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/text_window.h"

namespace kestrel::bench {
namespace {

/// For ten times the windows.
constexpr double kMaxScaling = 15;
/// The walk of the tree and the money text over setting the labels from a list.
constexpr double kMaxOverLabels = 4;

/// The first game's world over a screen of text windows, `money` of which are named "money".
class MoneyScreen {
public:
    explicit MoneyScreen(int money) {
        script_.start(games::orv1::module());
        for (int i = 0; i < 2 * money; ++i) {
            auto& text = script_.add<ui::TextWindow>("Text", {{"name", i % 2 == 0 ? "money" : "other"}});
            if (i % 2 == 0) labels_.push_back(&text);
        }
        world_ = game::orv1::currentWorld(script_.context);
    }

    void show() {
        world_->moneyShown += 1;
        world_->showMoney();
    }

    /// What no display can do without: a text for each window.
    void setLabels() {
        for (ui::TextWindow* text : labels_) text->setLabel("$1,234,567");
    }

private:
    struct Fixture : test::ScriptFixture {};
    Fixture script_;
    std::vector<ui::TextWindow*> labels_;
    game::orv1::Orv1World* world_ = nullptr;
};

const Registration money([] {
    MoneyScreen small(100);
    MoneyScreen large(1000);
    compare(
        "money display, 1,000 windows: against 100", [&] { large.show(); }, [&] { small.show(); }, kMaxScaling);
    compare(
        "money display, 1,000 windows: against setting the labels", [&] { large.show(); }, [&] { large.setLabels(); },
        kMaxOverLabels);
});

}  // namespace
}  // namespace kestrel::bench
