/*
 * Writes a minimal asset tree for one game variant by finding its id in a table and creating the
 * files that row lists.
 */
#include "support/app/game_trees.h"

#include "support/assets/asset_writers.h"

namespace kestrel::test {
namespace {

struct Marks {
    std::string_view variantId;
    /// The "game" of `settings.xml`.
    std::string game;
    std::string mainScript;
    std::vector<std::string> files;
};

}  // namespace

void writeGameTree(const TempFolder& folder, const std::string& assets, std::string_view variantId,
                   std::string_view mainScript) {
    // orv1 and orv2 share game and main script, so only the extra file tells their trees apart.
    const Marks trees[] = {
        {"orv1", "orvanti", "ui/mainloop.lua", {"data/ports.lua"}},
        {"orv2", "orvanti", "ui/mainloop.lua", {"ui/uihelp.lua"}},
        {"orv3", "orvanti3", "ui/mainloop.lua", {}},
        {"orv3-rekindled", "orvanti3", "ui/mainloop.lua", {"community/account.lua"}},
        {"zephyr", "", "scripts/mainloop.lua", {"locations/defines.lua", "values.xml"}},
    };
    for (const Marks& tree : trees) {
        // An id without a row writes nothing and raises no error.
        if (tree.variantId != variantId) continue;
        // The zephyr row has no game, so its tree gets no settings.xml.
        if (!tree.game.empty()) folder.write(assets + "/settings.xml", writeSettings({{"game", tree.game}}));
        folder.write(assets + "/" + tree.mainScript, mainScript);
        for (const std::string& file : tree.files) folder.write(assets + "/" + file, "");
    }
}

}  // namespace kestrel::test
