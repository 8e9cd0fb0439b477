/*
 * Runs the level map's window. The style's tables give it pins, trail paths and a template dot
 * once, at init; after that scripts, button presses and the timer drive it. The script natives
 * find the window by its bound id and call its methods. playTransition arms a trail, onTimer lets
 * trailStep place one dot per interval, and finishTrail makes the current pin glow; the pin opens
 * once that glow has ended. A level chosen by button or by cheat ends in close(), and closing_
 * keeps a second choice from following it.
 */
#include "games/zephyr/screens/world_map.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/screens/push_pin.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/auxiliary.h"
#include "script/native.h"
#include "script/script_context.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kLevelButtonPrefix = "level_btn_";
constexpr std::string_view kCloseMap = "CloseWorldMap();";
constexpr int kDefaultDotIntervalMs = 100;
constexpr int kOptionsButtonX = 341;
constexpr const char* kInvalidCheat = "Invalid Cheat";
constexpr const char* kInvalidLevel = "Invalid Level";

// applyCheat takes the last value here as its upper bound, so a cheat numbered above 5 must move
// that bound too.
enum class MapCheat : int { kAddMoney = 3, kPlayLevel = 4, kSetHighest = 5 };

// The window is looked up by id on each call, so a script that outlives the map gets null here and
// the natives do nothing, instead of using a dead pointer.
VWorldMap* boundMap(const script::NativeCall& call) {
    return dynamic_cast<VWorldMap*>(call.context().windows.findWindow(call.boundId()));
}

int resetMap(script::NativeCall& call) {
    if (VWorldMap* map = boundMap(call)) map->refreshPins();
    return 0;
}

int showCurrentLocation(script::NativeCall& call) {
    VWorldMap* map = boundMap(call);
    if (PushPin* pin = map ? map->currentLocationPin() : nullptr) pin->setOpen(true);
    return 0;
}

int playTransition(script::NativeCall& call) {
    std::size_t length = 0;
    const char* name = luaL_checklstring(call.lua(), 1, &length);
    if (VWorldMap* map = boundMap(call)) map->playTransition(std::string(name, length));
    return 0;
}

// Both arguments are checked before the cheat mode is, so a wrong type raises a Lua error even
// with cheats off. The script gets a text back on each path, an empty one when the map is gone.
int doCheatMap(script::NativeCall& call) {
    const int kind = saturate<int>(luaL_checknumber(call.lua(), 1));
    std::size_t length = 0;
    const char* text = luaL_checklstring(call.lua(), 2, &length);
    if (!cheatModeEnabled(call.context())) {
        call.context().log.log("[zephyr] DoCheatMap refused: cheatmode is off");
        return call.results(std::string(kInvalidCheat));
    }
    VWorldMap* map = boundMap(call);
    if (!map) return call.results(std::string());
    return call.results(map->applyCheat(kind, leadingInteger(std::string_view(text, length))));
}

constexpr script::Native kMapNatives[] = {{"ResetMap", resetMap},
                                          {"DoCheatMap", doCheatMap},
                                          {"PlayTransition", playTransition},
                                          {"ShowCurrentLocation", showCurrentLocation}};

}  // namespace

VWorldMap::VWorldMap(ui::WindowManager& owner, script::ScriptContext& runContext)
    : VSpriteWindow(owner, runContext), natives_(runContext) {
    for (const script::Native& native : kMapNatives) natives_.bind(native, id);
}

VWorldMap::~VWorldMap() = default;

void VWorldMap::postChildrenInit(const ui::Style& style) {
    if (const std::unique_ptr<ui::Style> table = style.child("pins")) loadPins(*table);
    if (const std::unique_ptr<ui::Style> table = style.child("paths")) loadPaths(*table);
    // The template is made even when the style has no "dot" table, because onTimer steps a trail
    // only when it exists.
    dotTemplate_ = makeObject(context, {}, {});
    if (const std::unique_ptr<ui::Style> table = style.child("dot")) {
        const ChainLevel level(*table, nullptr);
        dotTemplate_->loadFromTable(level.chain());
    }
    VSpriteWindow::postChildrenInit(style);
    ui::claimModalFocus(*this);
    // Outside story mode the options button moves sideways. It is searched from the parent, as it
    // is not looked for among the map's own children.
    const ZephyrWorld* world = findZephyrWorld(context);
    if (world && world->gameMode != static_cast<int>(GameMode::kStory) && parent) {
        if (ui::Window* options = parent->findByName("btn_options")) options->rect.x = kOptionsButtonX;
    }
}

// Each pin's table is chained to the level of the whole "pins" table, which therefore has to
// outlive the loop. Entries that are not tables are skipped.
void VWorldMap::loadPins(const ui::Style& table) {
    const ChainLevel outer(table, nullptr);
    table.forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry) return;
        const ChainLevel level(*entry, &outer.chain());
        std::shared_ptr<PushPin> pin = makePushPin(context);
        pin->loadFromTable(level.chain());
        pin->finishLoad();
        scene().addSprite(pin);
        pins_.insert_or_assign(asciiLower(key), std::move(pin));
    });
}

// Points are read from index 1, as Lua lists count, and a missing one is skipped without leaving a
// gap. Keys are stored in lower case while playTransition compares names as given, so scripts pass
// the lower-case name.
void VWorldMap::loadPaths(const ui::Style& table) {
    table.forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry) return;
        std::vector<PathPoint>& path = paths_[asciiLower(key)];
        const int length = entry->size();
        for (int index = 1; index <= length; ++index) {
            const std::unique_ptr<ui::Style> point = entry->childAt(index);
            if (!point) continue;
            path.push_back({static_cast<float>(point->number("x").value_or(0)),
                            static_cast<float>(point->number("y").value_or(0)), point->string("state").value_or("")});
        }
    });
}

// A pin with baseLevel 11 matches a highest level of 10 to 19, which means the next level is 11 to
// 20. A missing "highest_level" counts as 0 and so picks a pin with baseLevel 1. The sums
// saturate, so an extreme baseLevel cannot overflow. When several pins match, the first by key
// wins.
PushPin* VWorldMap::currentLocationPin() const {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return nullptr;
    const int highest = world->values.getInt("highest_level", 0);
    for (const auto& [key, pin] : pins_) {
        // The pin whose ten levels hold the next level to play.
        if (saturatingAdd(pin->baseLevel, -1) <= highest && highest <= saturatingAdd(pin->baseLevel, 8)) {
            return pin.get();
        }
    }
    return nullptr;
}

void VWorldMap::refreshPins() {
    if (PushPin* pin = currentLocationPin()) pin->setOpen(true);
    for (const auto& [key, pin] : pins_) pin->finishLoad();
}

void VWorldMap::playTransition(const std::string& pathName) {
    trail_.clear();
    dotsPlaced_ = 0;
    timeToNextDot_ = 0;
    if (!paths_.contains(pathName)) {
        // A trail cut short by an unknown name would otherwise leave the map deaf to the mouse.
        scene().inputWhitelist.clear();
        scene().hoverDirty = true;
        return;
    }
    trail_ = pathName;
    // onTimer steps a trail only while this is above 0, and trailStep acts once it drops below 1.
    // Starting at 1 puts the first dot on the first tick that sees a whole unit of time pass.
    timeToNextDot_ = 1;
    // A null entry makes the whitelist non-empty while naming no sprite, which is how the mouse is
    // withheld until finishTrail clears the list.
    scene().inputWhitelist.push_back(nullptr);
    scene().hoverDirty = true;
}

bool VWorldMap::onTimer() {
    // The clock is set before trailStep, which measures the time from lastClock to it.
    scene().clock = manager.windowClock(*this);
    ZephyrWorld* world = findZephyrWorld(context);
    if (dotTemplate_ && !trail_.empty() && timeToNextDot_ > 0 && world) trailStep();
    // finishTrail shares this effect with the pin, so its end can be seen here. Dropping the
    // pointer makes the pin open once, not on each later tick.
    if (arrivalGlow_ && !arrivalGlow_->isActive()) {
        arrivalGlow_.reset();
        if (PushPin* pin = currentLocationPin()) pin->setOpen(true);
    }
    return VSpriteWindow::onTimer();
}

// Counts the interval down and does one step when less than 1 is left. With an interval of 100 and
// ticks of 30 the rest goes 70, 40, 10, -20, so the dot comes after 120; the overshoot is not
// carried over, and the next wait is a full 100 again.
void VWorldMap::trailStep() {
    const SpriteScene& sprites = scene();
    const double elapsed = sprites.clockValid ? std::trunc(sprites.clock - sprites.lastClock) : 0;
    timeToNextDot_ -= elapsed;
    if (timeToNextDot_ >= 1) return;
    const std::vector<PathPoint>& path = paths_[trail_];
    // The step after the last dot finishes the trail: with three points, steps one to three place
    // dots and the fourth ends it, one interval later. An empty path ends on its first step.
    if (dotsPlaced_ < std::ssize(path)) {
        placeDot(path[dotsPlaced_]);
    } else {
        finishTrail();
    }
    // This also runs after finishTrail and leaves both counters above 0. The empty trail_ is what
    // keeps onTimer from stepping again.
    ++dotsPlaced_;
    ZephyrWorld* world = findZephyrWorld(context);
    // An interval of 0 or less would stop the trail for good, and with it the map's mouse.
    timeToNextDot_ = std::max(1, world ? world->values.getInt("map_dot_interval", kDefaultDotIntervalMs) : 1);
}

void VWorldMap::placeDot(const PathPoint& point) {
    std::shared_ptr<VObject> dot = makeObject(context, {}, {});
    dotTemplate_->copyInto(*dot);
    dot->setState("dot", point.state, "default");
    dot->x = point.x;
    dot->y = point.y;
    // The position was written directly, so the matrix has to be marked as out of date.
    dot->matrixDirty = true;
    scene().addSprite(dot);
    dot->addEffect(std::make_shared<AlphaEffect>(true, 1.0F, 200, 0.0F, 0));
    dot->addEffect(std::make_shared<GlowEffect>(1.0F, 400, 1.0F, 0.0F));
}

// Without a current pin there is no glow to wait for, but the trail still ends and the sprites get
// the mouse back.
void VWorldMap::finishTrail() {
    if (PushPin* pin = currentLocationPin()) {
        pin->visible = true;
        pin->addEffect(std::make_shared<AlphaEffect>(true, 1.0F, 400, 0.0F, 0));
        arrivalGlow_ = std::make_shared<GlowEffect>(1.0F, 700, 1.0F, 0.0F);
        pin->addEffect(arrivalGlow_);
    }
    trail_.clear();
    dotsPlaced_ = 0;
    timeToNextDot_ = 0;
    scene().inputWhitelist.clear();
    scene().hoverDirty = true;
}

void VWorldMap::close() {
    // The queued command closes whatever screen is on top when it runs, so a second one would close the next.
    closing_ = true;
    queueLuaCommand(context, kCloseMap);
}

bool VWorldMap::handleMessage(const ui::Message& message) {
    if (message.type != ui::kButtonPress) return false;
    const std::string_view button = message.name;
    // The name must be longer than the prefix, so that something is left to read the level from:
    // "level_btn_12" gives 12. Other button presses change nothing here but still count as
    // handled.
    if (button.size() > kLevelButtonPrefix.size() && button.starts_with(kLevelButtonPrefix)) {
        ZephyrWorld* world = findZephyrWorld(context);
        if (world && !closing_) {
            world->levels.setCurrentLevel(leadingInteger(button.substr(kLevelButtonPrefix.size())));
            close();
        }
    }
    return true;
}

// Kinds below 0 or above 5 are refused. Kinds 0 to 2 pass that check, match no case and return an
// empty text.
std::string VWorldMap::applyCheat(int kind, int value) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || kind < 0 || kind > static_cast<int>(MapCheat::kSetHighest)) return kInvalidCheat;
    const bool levelInRange = value >= 1 && value <= kLastLevel;
    switch (static_cast<MapCheat>(kind)) {
        case MapCheat::kAddMoney: {
            if (value <= 0) return "No money added";
            // The money goes to the first open pin in key order. With 250 and an open pin of
            // baseLevel 11, location 11 and "total_worth" each grow by 250.
            const auto open =
                std::find_if(pins_.begin(), pins_.end(), [](const auto& pin) { return pin.second->isOpen(); });
            if (open == pins_.end() || open->second->baseLevel < 1) return "No location selected";
            const int base = open->second->baseLevel;
            world->levels.setLocationCash(base, world->levels.locationCash(base) + value);
            world->values.add("total_worth", value, 0, true);
            return "Added " + std::to_string(value) + " to location " + std::to_string(base) + " and lifetime total";
        }
        case MapCheat::kPlayLevel:
            if (!levelInRange) return kInvalidLevel;
            // A close is already queued, so the level chosen first stands.
            if (closing_) return {};
            world->levels.setCurrentLevel(value);
            close();
            return {};
        case MapCheat::kSetHighest:
            if (!levelInRange) return kInvalidLevel;
            world->levels.setHighestLevel(value, true);
            refreshPins();
            return "Set highest level complete to " + std::to_string(value);
    }
    return {};
}

std::string VWorldMap::describe() const {
    std::string open;
    for (const auto& [key, pin] : pins_) {
        if (pin->isOpen()) open += (open.empty() ? "" : ",") + key;
    }
    const SpriteScene& sprites = scene();
    return VSpriteWindow::describe() + " pins=" + std::to_string(pins_.size()) + " open=" + open + " trail=" + trail_ +
           " hover=" + (sprites.hoveredSprite ? sprites.hoveredSprite->name : std::string());
}

}  // namespace kestrel::games::zephyr
