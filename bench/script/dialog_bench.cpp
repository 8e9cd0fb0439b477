#include <stdexcept>

#include "bench/support/bench.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/window_search.h"

namespace kestrel::bench {
namespace {

/// A row is five windows: itself, a picture, a text, and a button with its label.
constexpr std::string_view kDialogScript = R"(
    function Build(windows)
        local dialog = {SetStyle{font = {'fonts/block.mvec', 12}, w = 60, h = 12}, AppendStyle{flags = kHAlignLeft}}
        for row = 1, windows / 5 do
            table.insert(dialog, Window{name = 'row' .. row, x = 0, y = row * 2, w = 300,
                Bitmap{image = 'icon'},
                Text{x = 20, label = '#Item ' .. row},
                Button{name = 'buy' .. row, x = 200, command = function() return row end,
                    Text{name = 'label', label = '#Buy'}}})
        end
        PushModal('dialog')
        MakeDialog(dialog)
        DoFitToChildren()
    end)";

void buildAndClose(test::ScriptFixture& game, std::size_t windows) {
    game.context.call(game.context.global("Build"), windows);
    if (ui::collectIds(*game.manager.topModal()).size() != windows + 1) throw std::runtime_error("no whole dialog");
    game.manager.popModal("dialog");
    game.settle();
}

void prepare(test::ScriptFixture& game) {
    game.assets.write("icon.png", test::solidPng(12, 12));
    game.start("while true do WaitForMessage() end");
    game.run(kDialogScript);
}

const Registration dialogs([] {
    // A state each, so that neither collects the other's garbage. Several dialogs a turn, so that both collect some.
    constexpr int kDialogsInTurn = 10;
    test::ScriptFixture large;
    test::ScriptFixture small;
    const auto turn = [](test::ScriptFixture& game, std::size_t windows) {
        prepare(game);
        return [&game, windows] {
            for (int i = 0; i < kDialogsInTurn; ++i) buildAndClose(game, windows);
        };
    };
    compare("ten dialogs of 1,000 windows / of 100", turn(large, 1000), turn(small, 100), 15);
});

}  // namespace
}  // namespace kestrel::bench
