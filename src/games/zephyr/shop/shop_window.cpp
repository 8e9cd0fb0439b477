/*
 * Sets up the shop floor for a level and leads it through its start. A script calls LevelSetup,
 * which loads the level file first, since upgrades, scene, plot, quests and decay all depend on
 * what it says, and leaves the scene paused. ReadyForPrelevel then arms a start sequence that
 * onTimer advances step by step: prelevel dialog, plot window, play. The window registers its id
 * in the shared world, and the upgrade store reaches the scene's objects through that id.
 */
#include "games/zephyr/shop/shop_window.h"

#include "assets/asset_store.h"
#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/shop/quest_window.h"
#include "games/zephyr/widgets/dials.h"
#include "games/zephyr/widgets/frames.h"
#include "games/zephyr/widgets/text_widgets.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua.h"
#include "script/loader.h"
#include "script/lua_style.h"
#include "script/native.h"
#include "script/script_context.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kOpenPrelevel = "DoModal ( 'scripts/prelevel.lua' );";
constexpr std::string_view kQuestScript = "locations/quests.lua";
constexpr std::string_view kZonesFile = "zones/zones.xml";
// Followed by the level's location, this is the key of that location's own part in the window's
// table.
constexpr std::string_view kLocationPrefix = "location_";

ShopWindow* boundShop(const script::NativeCall& call) {
    return dynamic_cast<ShopWindow*>(call.context().windows.findWindow(call.boundId()));
}

int levelSetup(script::NativeCall& call) {
    if (ShopWindow* shop = boundShop(call)) shop->levelSetup();
    return 0;
}

int readyForPrelevel(script::NativeCall& call) {
    if (ShopWindow* shop = boundShop(call)) shop->readyForPrelevel();
    return 0;
}

int getEndlevelText(script::NativeCall& call) {
    const ShopWindow* shop = boundShop(call);
    return call.results(shop ? shop->endLevelText() : std::string());
}

int doCheatGame(script::NativeCall& call) {
    call.context().reportUnimplemented("DoCheatGame", "DoCheatGame (the shop floor's cheats)");
    return call.results(std::string());
}

int doCommand(script::NativeCall& call) {
    call.context().reportUnimplemented("DoCommand", "DoCommand (the shop floor's commands)");
    return 0;
}

int doDebug(script::NativeCall& call) {
    call.context().reportUnimplemented("DoDebug", "DoDebug (the shop floor's debug switches)");
    return 0;
}

constexpr script::Native kShopNatives[] = {{"LevelSetup", levelSetup},
                                           {"ReadyForPrelevel", readyForPrelevel},
                                           {"GetEndlevelText", getEndlevelText},
                                           {"DoCheatGame", doCheatGame},
                                           {"DoCommand", doCommand},
                                           {"DoDebug", doDebug}};

// Replaces the whole spec, so nothing of the former level or of a half-read file remains. Level 3
// gets no prelevel dialog, level 4 does.
void resetSpec(LevelSpec& spec, int level) {
    spec = LevelSpec{};
    spec.level = level;
    spec.prelevelPending = level > 3;
}

}  // namespace

// An id of 0 means that no shop is open. The cast also gives null when the id belongs to another
// kind of window.
ShopWindow* findShopWindow(script::ScriptContext& context) {
    const ZephyrWorld* world = findZephyrWorld(context);
    if (!world || world->shopWindowId == 0) return nullptr;
    return dynamic_cast<ShopWindow*>(context.windows.findWindow(static_cast<ui::WindowId>(world->shopWindowId)));
}

ShopWindow::ShopWindow(ui::WindowManager& owner, script::ScriptContext& runContext)
    : VSpriteWindow(owner, runContext),
      natives_(runContext),
      sprites_(std::make_shared<ShopUpgradeSprites>(runContext)) {
    for (const script::Native& native : kShopNatives) natives_.bind(native, id);
}

ShopWindow::~ShopWindow() {
    // The table goes before the Lua state does.
    table_.reset();
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    world->gameLoaded = false;
    // The id and the sprites are withdrawn only while they are still this window's own; another
    // shop may have registered since.
    if (world->shopWindowId == static_cast<int>(id)) world->shopWindowId = 0;
    world->quests.clear();
    if (world->upgrades.sprites == sprites_) world->upgrades.sprites.reset();
}

void ShopWindow::postChildrenInit(const ui::Style& style) {
    // The table is kept by reference because levelSetup reads it again long after this call. With
    // any other kind of style table_ stays empty, and withTable then reads nothing.
    if (const auto* table = dynamic_cast<const script::LuaStyle*>(&style)) table_ = table->tableRef();
    VSpriteWindow::postChildrenInit(style);
    if (ZephyrWorld* world = findZephyrWorld(context)) {
        world->gameLoaded = true;
        world->shopWindowId = static_cast<int>(id);
    }
}

// Any mode but story counts as endless; without a world the answer is false.
bool ShopWindow::endless() const {
    const ZephyrWorld* world = findZephyrWorld(context);
    return world && world->gameMode != static_cast<int>(GameMode::kStory);
}

// Calls read with the window's table, or with the entry of that key, and not at all when either is
// missing. The style points at a slot of the Lua stack that the guard gives back on return, so
// read must not keep it.
void ShopWindow::withTable(const char* key, const std::function<void(const ui::Style&)>& read) const {
    if (!table_) return;
    lua_State* L = context.luaThread();
    const script::StackGuard guard(L);
    table_.push(L);
    const script::LuaStyle table(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
    if (!key) {
        read(table);
    } else if (const std::unique_ptr<ui::Style> entry = table.child(key)) {
        read(*entry);
    }
}

void ShopWindow::levelSetup() {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    // Tutorials, walk graph and quests are loaded once per window; the rest runs for each level.
    if (!setUp_) firstSetup(*world);
    world->shopWindowId = static_cast<int>(id);
    ++world->playCount;
    world->sound.forgetSounds();
    world->values.loadXml();
    // From here on level_ describes the new level, and the steps below read it.
    loadLevelFile(*world);
    setupUpgrades(*world);
    setupPlot(*world);
    world->tutorials.shopWindowId = static_cast<int>(id);
    world->tutorials.resetAll();
    world->tutorials.level = level_.level;
    world->stateMap.insert_or_assign("TutorialEnd", "-1");
    world->quests.selectForLevel(level_.level);
    // The panel lists the quests picked just above, so the order matters.
    if (auto* questWindow = dynamic_cast<VQuestWindow*>(findByName("quest_window"))) questWindow->refresh();
    // Runs after loadXml, so the level's own rates are written over the loaded ones.
    applyDecay(*world);
    // The floor stands still and takes no input until advanceStart reaches its last step. Going
    // back to kIdle drops a start that was under way, so readyForPrelevel has to come after
    // levelSetup.
    scene().paused = true;
    scene().inputBlocked = true;
    startStep_ = StartStep::kIdle;
    context.logOnce("zephyr-shop-floor",
                    "[unimplemented] the shop floor's play: customers, stations, the avatar, the lock-down, repair F5, "
                    "floating texts and the level's end; a level is set up and waits");
}

void ShopWindow::firstSetup(ZephyrWorld& world) {
    setUp_ = true;
    world.shopWindowId = static_cast<int>(id);
    world.tutorials.shopWindowId = static_cast<int>(id);
    withTable("tutorials", [&](const ui::Style& tutorials) { world.tutorials.loadFromTable(tutorials); });
    loadWalkGraph();
    if (endless()) {
        world.quests.clear();
    } else {
        loadQuests(world);
    }
}

void ShopWindow::loadWalkGraph() {
    // The graph object exists even when the file is missing or broken; it is then just logged.
    walkGraph_ = std::make_unique<ZoneGraph>();
    const std::optional<Bytes> file = context.assets.read(kZonesFile);
    if (!file) {
        context.log.log("[zephyr] zones/zones.xml is missing; the avatar has no zones");
    } else if (!walkGraph_->load(*file)) {
        context.log.log("[zephyr] zones/zones.xml did not parse; the avatar has no zones");
    }
}

// Runs the quest script and reads the global table "quests" that it leaves behind. On each early
// return the world's quests stay as they were, and the guard clears the Lua stack.
void ShopWindow::loadQuests(ZephyrWorld& world) {
    const std::optional<std::string> text = context.assets.readText(kQuestScript);
    if (!text) {
        context.log.log("[zephyr] locations/quests.lua is missing; there are no quests");
        return;
    }
    lua_State* L = context.luaThread();
    const script::StackGuard guard(L);
    // The chunk is called only if it loaded. Either failure leaves its message on top of the
    // stack, where the next line reads it.
    if (script::loadChunk(L, *text, kQuestScript) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        const std::string_view message = script::toStringView(L, -1, "?");
        context.log.log("[zephyr] locations/quests.lua: " + std::string(message));
        return;
    }
    script::pushString(L, "quests");
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) return;
    const script::LuaStyle quests(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
    world.quests.loadFromTable(quests);
}

void ShopWindow::loadLevelFile(ZephyrWorld& world) {
    const int number = world.levels.currentLevel();
    const std::string file = levelFileName(number);
    const std::optional<Bytes> bytes = context.assets.read(file);
    LevelLoadResult result;
    if (bytes) {
        result = loadLevelSpec(number, *bytes, world.fixbugs, level_);
    } else {
        result.error = "the file is missing";
    }
    if (!result.loaded) {
        context.log.log("[zephyr] " + file + " did not load: " + result.error +
                        "; the level has no customers and no length");
        // Without this the level would go on with the former level's data or with whatever was
        // read before the error.
        resetSpec(level_, number);
    }
    if (result.orderRepaired) {
        context.logOnce("zephyr-F1", "[fix] F1 " + file +
                                         ": an <order> that is never closed (the yachtsman's, the last customer's) "
                                         "is closed before the <station> that follows it");
    }
    if (result.partial) {
        // The file name is part of the key, so each file is reported once and not just the first.
        context.logOnce("zephyr-partial-" + file, "[zephyr] " + file + " does not parse (" + result.error +
                                                      "); the part before the error is used");
    }
    if (result.truffleFixed) {
        context.logOnce("zephyr-F2",
                        "[fix] F2 kTruffler: an order's shape is read as kTruffle (without the repair such a shape "
                        "counts as unspecified)");
    }
}

void ShopWindow::setupUpgrades(ZephyrWorld& world) {
    UpgradeStore& upgrades = world.upgrades;
    // The store needs the sprites before it sets up a location, as it changes the scene's objects
    // through them.
    upgrades.sprites = sprites_;
    upgrades.noProgress = endless();
    const std::string file = "locations/" + level_.location + "/upgrades.xml";
    const std::optional<Bytes> bytes = context.assets.read(file);
    // The view stays empty for a missing file, which tells it apart from a file of no bytes. It
    // looks into bytes, which must live until the call below is done.
    std::optional<ByteView> view;
    if (bytes) view = ByteView(*bytes);
    upgrades.setupLocation(level_.location, level_.level, view, -1, world.values.getInt("current_level", 0), !endless(),
                           level_.upgrades, nullptr);
    if (!bytes) {
        context.log.log("[zephyr] " + file + " is missing; the location has no upgrades");
    } else if (upgrades.loadFailed()) {
        context.log.log("[zephyr] " + file + " did not parse");
    }
    // The objects must exist before the store looks up its targets, and both must be done before
    // owned upgrades are shown on them.
    buildScene();
    upgrades.refreshTargets();
    upgradeComplete();
}

// Starts from an empty scene, then adds the objects shared by all locations and after them those
// of the level's location.
void ShopWindow::buildScene() {
    scene().reset();
    const auto addObjects = [this](const ui::Style& table) {
        if (const std::unique_ptr<ui::Style> objects = table.child("objects")) {
            addTableObjects(scene(), context, *objects);
        }
    };
    withTable(nullptr, addObjects);
    // The temporary key lives to the end of this statement, which is enough because withTable
    // calls its reader before it returns.
    withTable((std::string(kLocationPrefix) + level_.location).c_str(), addObjects);
}

void ShopWindow::setupPlot(ZephyrWorld& world) {
    // Cleared first, so a location without a "plot" table does not keep the plots of the one
    // before.
    world.plots.clear();
    withTable((std::string(kLocationPrefix) + level_.location).c_str(), [&](const ui::Style& location) {
        if (const std::unique_ptr<ui::Style> plot = location.child("plot")) world.plots.loadFromTable(*plot);
    });
    world.plots.setActive(level_.plots);
}

// A value of 0 in the level leaves the setting alone, which also avoids a division by zero. A
// chocolateDecay of 25 gives a rate of 4, and a customerDecay of 2 is stored as 3.
void ShopWindow::applyDecay(ZephyrWorld& world) {
    if (level_.chocolateDecay != 0) world.values.set("chocolate_decay_rate", 100.0 / level_.chocolateDecay, false);
    if (level_.customerDecay > 0) world.values.set("level_customer_decay", level_.customerDecay + 1.0, false);
}

void ShopWindow::upgradeComplete() {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    // Ownership that came before the scene had its objects is shown now; nothing is saved again.
    for (const auto& [category, upgrades] : world->upgrades.categories()) {
        for (const auto& [upgradeName, upgrade] : upgrades) {
            if (upgrade->state == kUpgradeOwned) world->upgrades.grant(upgradeName, category, false, nullptr);
        }
    }
    world->tutorials.level = level_.level;
}

std::string ShopWindow::endLevelText() const {
    const ZephyrWorld* world = findZephyrWorld(context);
    if (!world || endless()) return {};
    return world->quests.resultText();
}

// Only arms the sequence; the first step is taken on a later timer tick, once the scripts are
// idle.
void ShopWindow::readyForPrelevel() {
    startStep_ = StartStep::kPrelevel;
}

// True while Lua commands are queued or while the shop's modal root is not the topmost one, for
// instance under an open dialog. A shop without a modal root waits as well.
bool ShopWindow::waitsForScripts() const {
    lua_State* L = context.luaThread();
    const script::StackGuard guard(L);
    script::pushString(L, "gCommandQueue");
    lua_gettable(L, LUA_GLOBALSINDEX);
    const bool queued = lua_istable(L, -1) && luaL_getn(L, -1) > 0;
    const ui::ModalWindow* modal = modalRoot();
    return queued || !modal || modal != manager.topModal();
}

// Takes at most one step per tick and moves startStep_ on before it acts. A dialog that a step
// opens makes waitsForScripts hold the next step until it is closed. Without a world the steps
// still run through, so the floor is released all the same.
void ShopWindow::advanceStart() {
    if (startStep_ == StartStep::kIdle || waitsForScripts()) return;
    ZephyrWorld* world = findZephyrWorld(context);
    switch (startStep_) {
        case StartStep::kIdle: return;
        case StartStep::kPrelevel:
            startStep_ = StartStep::kPlot;
            if (world && !endless() && level_.prelevelPending) {
                // Cleared here, so the dialog opens once per loaded level even if a script calls
                // ReadyForPrelevel again.
                level_.prelevelPending = false;
                queueLuaCommand(context, kOpenPrelevel);
            }
            return;
        case StartStep::kPlot:
            startStep_ = StartStep::kStart;
            if (world) world->plots.openWindow();
            return;
        case StartStep::kStart:
            startStep_ = StartStep::kIdle;
            scene().paused = false;
            scene().inputBlocked = false;
            // This trigger is fired in story mode too.
            if (world) world->tutorials.fireTrigger("endless_start", {});
            return;
    }
}

bool ShopWindow::onTimer() {
    advanceStart();
    return VSpriteWindow::onTimer();
}

// Draws the live scene a second time, moved and scaled, rather than a copy of it.
void ShopWindow::drawPreview(ui::DrawContext& drawContext) {
    if (!drawContext.renderer) return;
    scene().draw(*drawContext.renderer, drawContext.originX + kPreviewX, drawContext.originY + kPreviewY,
                 kPreviewScale);
}

std::string ShopWindow::describe() const {
    const SpriteScene& sprites = scene();
    return VSpriteWindow::describe() + " level=" + std::to_string(level_.level) + " location=" + level_.location +
           " paused=" + (sprites.paused ? "1" : "0") + " blocked=" + (sprites.inputBlocked ? "1" : "0");
}

// The shop is looked up on each call because the store shares this object and may use it when no
// shop is open. A missing shop, an unknown name or a sprite that is no VObject gives null, and the
// methods below then do nothing.
VObject* ShopUpgradeSprites::find(const std::string& name) {
    ShopWindow* shop = findShopWindow(context_);
    return shop ? dynamic_cast<VObject*>(shop->scene().findSprite(name)) : nullptr;
}

bool ShopUpgradeSprites::hasObject(const std::string& name) {
    return find(name) != nullptr;
}

void ShopUpgradeSprites::resetObject(const std::string& name) {
    if (VObject* object = find(name)) object->resetToStart();
}

void ShopUpgradeSprites::setObjectAssetState(const std::string& name, const std::string& asset,
                                             const std::string& state) {
    if (VObject* object = find(name)) object->setState(asset, state, "default");
}

void ShopUpgradeSprites::setObjectState(const std::string& name, const std::string& state) {
    if (VObject* object = find(name)) object->changeState(state, "default");
}

void VShopHud::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    // The part's type cannot be deduced from the name, so each call spells it out. A child of the
    // right name but another type counts as missing.
    const auto idOf = [this]<class Part>(const char* partName) {
        Part* part = dynamic_cast<Part*>(findByName(partName));
        return part ? part->id : ui::kNoWindow;
    };
    progressGauge = idOf.operator()<BLayeredWindow>("progress_gauge");
    dialPower = idOf.operator()<KDial>("dialPower");
    gameTimer = idOf.operator()<RTimer>("game_timer");
    timerSweep = idOf.operator()<KSweepDial>("timer_sweep");
}

std::string VShopHud::describe() const {
    // Shows "1" for a part that was found at init and "0" for one that was not.
    const auto flag = [](ui::WindowId part) { return part != ui::kNoWindow ? "1" : "0"; };
    return std::string(" gauge=") + flag(progressGauge) + " dial=" + flag(dialPower) + " timer=" + flag(gameTimer) +
           " sweep=" + flag(timerSweep);
}

}  // namespace kestrel::games::zephyr
