/*
 * Presents the spin-off to the script engine as a game module: it recognises the game's assets,
 * creates its world, binds its Lua natives and reports its status. The module holds nothing but
 * constant settings; the state of play lives in the world owned by the script context. Escape, the
 * status report and data loading look that world up and do nothing when there is none. So
 * createWorld has to run before registerNatives if the game's data is to be loaded.
 */
#include "games/zephyr/module.h"

#include "assets/asset_store.h"
#include "games/editions.h"
#include "games/zephyr/catalogue.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/screens/menu_screens.h"
#include "games/zephyr/screens/transitions.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/window_types.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"

namespace kestrel::games::zephyr {
namespace {

/// The managed value's effective number, without making a value that is not there.
int existingValue(ZephyrWorld& world, std::string_view name) {
    // An absent value and a stored 0 both come out as 0, so the status text cannot tell them
    // apart.
    return world.values.find(name) ? world.values.getInt(name, 0) : 0;
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

// Appends to `out` and never clears it, so the caller can collect several reports in one string.
// The player and managed value lines come first because they need no window; the shop line follows
// only when a shop is open.
void describeWorld(script::ScriptContext& context, ZephyrWorld& world, std::string& out) {
    const sdk::UserStore* users = context.userStore.get();
    // A negative index means that no player is chosen. The name is looked up only after this test,
    // so userName never gets a negative index.
    const bool hasPlayer = users && users->currentUser() >= 0;
    out += "zephyr: user=" + (hasPlayer ? users->userName(users->currentUser()) : std::string("(none)")) +
           " mode=" + std::to_string(world.gameMode) + " difficulty=" + std::to_string(world.difficulty) +
           " insideGame=" + flag(world.insideGame) + " gameLoaded=" + flag(world.gameLoaded) +
           " foreground=" + flag(world.foreground) + " cheatmode=" + flag(cheatModeEnabled(context)) +
           " fixbugs=" + flag(world.fixbugs) + "\n";
    out += "zephyr: level=" + std::to_string(existingValue(world, "current_level")) +
           " highest=" + std::to_string(existingValue(world, "highest_level")) +
           " total=" + std::to_string(existingValue(world, "current_level_total")) +
           " worth=" + std::to_string(existingValue(world, "current_worth")) +
           " angry=" + std::to_string(existingValue(world, "angry_this_level")) +
           " transitions=" + (world.transitions.busy() ? "active" : "idle") + "\n";
    // Outside a level there is no shop to describe, and the report ends with a line that says so.
    const ShopWindow* shop = findShopWindow(context);
    if (!shop) {
        out += "zephyr: no shop window\n";
        return;
    }
    // The floor's play is not built: no customer is ever active, and no level ends.
    out += "zephyr: shop id=" + std::to_string(shop->id) + " endless=" + flag(shop->endless()) +
           " customers active=0 pending=" + std::to_string(shop->level().customers.size()) +
           " levelOverStamp=0 tutorialInEffect=" + flag(world.tutorials.isRunning()) + shop->describe() + "\n";
}

class ZephyrModule final : public script::GameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    // Two ways to match. A declared name of "zephyrshop" is enough by itself; without a declared
    // name, three files have to be present together. Any other declared name is refused even when
    // those files exist, so this module does not claim another game's assets. `reason` is written
    // only on a match.
    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override {
        if (game == "zephyrshop") {
            reason = "settings.xml game=zephyrshop";
            return true;
        }
        if (game.empty() && assets.exists("scripts/mainloop.lua") && assets.exists("locations/defines.lua") &&
            assets.exists("values.xml")) {
            reason = "scripts/mainloop.lua, locations/defines.lua, values.xml";
            return true;
        }
        return false;
    }

    void createWorld(script::ScriptContext& context) const override {
        // The world it replaces goes first: both would write the same progress file.
        context.world.reset();
        // The assignment alone would not keep the two apart: make_unique builds the new world
        // before the assignment destroys the old one.
        context.world = std::make_unique<ZephyrWorld>(context);
    }

    void registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const override {
        script::registerUnimplementedNatives(L, context, nativeCatalogue());
    }

    // Binds the natives group by group, and loads the world's data last, when the names are
    // already registered. Without a world the natives are still bound, but no data is loaded.
    void registerNatives(lua_State* L, script::ScriptContext& context) const override {
        bindGameNatives(L, context);
        bindManagedValueNatives(L, context);
        bindLevelNatives(L, context);
        bindAchievementNatives(L, context);
        bindTransitionNatives(L, context);
        bindSoundNatives(L, context);
        bindStateNatives(L, context);
        if (ZephyrWorld* world = findZephyrWorld(context)) world->loadData(context);
    }

    // Its sounds play as voices, decoded whole when they start; its music streams.
    bool prefetchesNamedSounds() const override { return true; }

    // The main menu starts the theme.
    std::vector<audio::SoundFile> firstScreenMusic(const assets::AssetStore& /*assets*/) const override {
        return {{std::string(TMainMenu::kThemeMusic)}};
    }

    void onEscape(script::ScriptContext& context) const override {
        if (ZephyrWorld* world = findZephyrWorld(context)) world->showPauseMenu();
    }

    void describeStatus(script::ScriptContext& context, std::string& out) const override {
        if (ZephyrWorld* world = findZephyrWorld(context)) describeWorld(context, *world, out);
    }
    void declareWindowTypes(lua_State* L, script::ScriptContext& context) const override {
        script::registerZephyrWindowTypes(L, context);
    }
    void addLuaGlobals(lua_State* L, script::ScriptContext& context) const override { installDoTransition(L, context); }

private:
    // The quit call is Lua source with two outcomes. When AreQuitting() is already true it posts
    // the quit message at once; otherwise it queues the confirmation script on gCommandQueue. The
    // assert turns a script that cannot be loaded into a Lua error instead of a queued nil.
    const script::GameInfo info_{
        .id = std::string(kZephyr.gameId),
        .title = std::string(kZephyr.profileId),
        .quitFunction = "AreQuitting",
        .quitCall = R"(if AreQuitting() then PostMessage(CreateNamedMessage(kQuitNow, "quit")) )"
                    R"(else table.insert(gCommandQueue, assert(loadfile("scripts/quitverify.lua"))) end)",
        .quitDialogScript = "scripts/quitverify.lua",
        .displayTitle = "The Zephyr Run",
        .windowOptions = {.offerToFocusChild = true},
        .defaultLevels = {750, 750, 750},
        .cursorImage = "cursor/chocolate_cursor_2",
        .mainScript = "scripts/mainloop.lua",
        .stringTable = "strings/en/strings.xml",
        .titleKey = "app_title",
        .squaredVolumeCurve = true,
    };
};

}  // namespace

const script::GameModule& module() {
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    // It is const and shared, which is why anything that changes during play belongs in the world.
    static const ZephyrModule instance;
    return instance;
}

}  // namespace kestrel::games::zephyr
