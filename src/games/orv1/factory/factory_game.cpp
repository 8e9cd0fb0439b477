/*
 * Connects a `FactorySim` to the window system. `init` reads the machine's settings, loads the art
 * and builds the simulation, in that order, since the art depends on the recipe. From then on
 * input, timer ticks and the natives' calls go to the simulation, and the operations that can
 * change the round are followed by `handleEvents`, which passes on what happened. Until the
 * simulation exists these entry points do nothing, so they may be called at any time.
 */
#include "games/orv1/factory/factory_game.h"

#include <numeric>

#include "audio/audio.h"
#include "base/format.h"
#include "base/numbers.h"
#include "game/congruential.h"
#include "games/orv1/orv1_world.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
/// The tray pictures come for these template sizes only.
constexpr int kSmallestTray = 2;
constexpr int kLargestTray = 6;

}  // namespace

FactoryGame::FactoryGame(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {}

// The pause of the game's audio was set through a pause event. A window that closes while paused
// gets no matching resume event, so without this the audio would stay paused after it.
FactoryGame::~FactoryGame() {
    if (sim_ && sim_->state() == FactoryState::kPaused && context_.audio) context_.audio->setGamePaused(false);
}

FactoryGame* FactoryGame::find(const ui::WindowManager& manager) {
    return ui::findFirstOf<FactoryGame>(manager);
}

void FactoryGame::init(const ui::Style& style) {
    Window::init(style);
    if (name.empty()) name = "factory";
    // A description without a usable size gets the full 800 by 600 canvas, the area that the fixed
    // drawing coordinates are laid out for.
    if (rect.w < 1 || rect.h < 1) {
        rect.w = kCanvasWidth;
        rect.h = kCanvasHeight;
    }
    character_ = style.string("character").value_or("sffactorykeep");
    port_ = style.string("port").value_or("");
    prodname_ = style.string("prodname").value_or("milkbar");
    FactoryType type = readType(style);
    // The number of slots on a tray is the sum of the recipe's counts: 2, 1 and 1 make 4 and pick
    // "image/tray4". It has to be taken before `type` is moved into the simulation.
    const int templateSize = std::accumulate(type.recipeCounts.begin(), type.recipeCounts.end(), 0);
    loadArt(templateSize);
    sim_ = std::make_unique<FactorySim>(std::move(type), randomSource());
}

FactoryType FactoryGame::readType(const ui::Style& style) {
    FactoryType type;
    type.firstMiss = style.boolean("firstMiss").value_or(false);
    if (const auto settings = style.child("type")) {
        // Numbers arrive as doubles and are saturated to int; a key that is absent keeps the
        // default of `FactoryType`.
        type.trayCount = saturate(settings->number("trayCount").value_or(type.trayCount));
        type.ingredientRate = saturate(settings->number("ingredientRate").value_or(type.ingredientRate));
        type.speedup = settings->number("speedup").value_or(type.speedup);
        type.startspeed = settings->number("startspeed").value_or(type.startspeed);
        type.maxspeed = settings->number("maxspeed").value_or(type.maxspeed);
    }
    ingredientNames_.clear();
    if (const auto recipe = style.child("recipe")) {
        // The order of the table decides each ingredient's index.
        recipe->forEachNumber([&](const std::string& key, double count) {
            ingredientNames_.push_back(key);
            // Name and count are pushed together, so one index serves both lists. A count of -1
            // becomes 0, yet the ingredient keeps its place and later indices do not shift.
            type.recipeCounts.push_back(std::clamp(saturate(count), 0, kMaxRecipeCount));
        });
    }
    return type;
}

std::shared_ptr<gfx::Texture> FactoryGame::artTexture(std::string_view image, std::string_view mask) const {
    // Missing art is left out without a word.
    gfx::TextureCache* const cache = manager.textures;
    if (!cache || cache->resolveImage(image).path.empty()) return nullptr;
    return cache->loadTexture(image, mask);
}

void FactoryGame::loadArt(int templateSize) {
    art_ = Art{};
    art_.wheel = artTexture("image/fac_wheel", "image/fac_wheel_mask");
    const std::pair<std::shared_ptr<gfx::Texture>*, const char*> plain[] = {
        {&art_.flywheel, "image/fac_flywheel"},          {&art_.gear, "image/fac_gear"},
        {&art_.smallWheel, "image/fac_smallwheel"},      {&art_.plate, "image/fac_plate"},
        {&art_.machineOver, "image/fac_machineover"},    {&art_.upperArm, "image/fac_upperarm"},
        {&art_.lowerArm, "image/fac_lowerarm"},          {&art_.crateFront, "image/fac_cratefront"},
        {&art_.crateLid, "image/fac_cratelid"},          {&art_.bellows, "image/fac_bellows"},
        {&art_.missedMarker, "image/missed_ingredient"},
    };
    for (const auto& [texture, image] : plain) *texture = artTexture(image);
    art_.product = artTexture("item/" + prodname_);
    // A recipe of, say, 7 ingredients leaves both tray textures null and is logged; loading goes
    // on with the rest of the art.
    if (templateSize >= kSmallestTray && templateSize <= kLargestTray) {
        art_.tray = artTexture(format("image/tray%d", templateSize));
        art_.trayComplete = artTexture(format("image/traycomplete%d", templateSize));
    } else {
        context_.log.log(format("[orv1] FactoryGame: no tray art for %d ingredients per tray", templateSize));
    }
    // A missing picture is pushed as null rather than skipped, so that position i in the art still
    // belongs to ingredient i.
    for (const std::string& ingredient : ingredientNames_) art_.ingredients.push_back(artTexture("item/" + ingredient));
    if (manager.sheets) {
        art_.gun = manager.loadSheet("image/gun_shoot.xml");
        art_.powerup = manager.loadSheet("image/powerup.xml");
    }
}

std::function<int()> FactoryGame::randomSource() {
    // The world outlives every window, so its generator can be held by address.
    Orv1World* world = currentWorld(context_);
    // Without a world the state is this window's own seed. The simulation that holds the function
    // is a member of the same window, so the address does not outlast its use there.
    std::uint32_t* state = world ? &world->randomState : &ownSeed_;
    return [state] { return nextCongruential(*state); };
}

void FactoryGame::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    showChild("keeper", true);
    showChild("gamestart", true);
    for (const char* hidden : {"gameend", "paused", "finished", "countdown"}) showChild(hidden, false);
}

bool FactoryGame::onMouseDown(int x, int y) {
    // False when the simulation takes no shot, in which case there are no events to pass on
    // either.
    if (!sim_ || !sim_->shoot(static_cast<float>(x), static_cast<float>(y))) return false;
    handleEvents();
    return true;
}

bool FactoryGame::onMouseMove(int x, int y) {
    if (sim_) sim_->aim(static_cast<float>(x), static_cast<float>(y));
    return false;
}

bool FactoryGame::onTimer() {
    if (!sim_) return false;
    // One call is one fixed step. Events go out before the texts are refreshed, and both see the
    // state after the step.
    sim_->step();
    handleEvents();
    updateTexts();
    return true;
}

void FactoryGame::onForegroundChanged(bool foreground) {
    if (foreground || !sim_) return;
    // `togglePause` would resume a round that is already paused, so that state has to be left out
    // here. Gaining the foreground again does not resume the round; that takes another call of
    // `togglePause`.
    if (sim_->state() == FactoryState::kIdle || sim_->state() == FactoryState::kPaused) return;
    sim_->togglePause();
    handleEvents();
}

std::optional<gfx::PointF> FactoryGame::autoplayTarget() {
    if (!isVisible() || !sim_) return std::nullopt;
    return sim_->autoplayTarget();
}

void FactoryGame::start() {
    if (!sim_) return;
    sim_->start();
    showStart();
    handleEvents();
}

void FactoryGame::restart() {
    if (!sim_) return;
    sim_->restart();
    // The panels of the earlier round go before `showStart` brings up the countdown; the events of
    // the restart are handled last, on a window already set up for the new round.
    showChild("paused", false);
    showChild("finished", false);
    showStart();
    handleEvents();
}

void FactoryGame::togglePause() {
    if (!sim_) return;
    sim_->togglePause();
    handleEvents();
}

int FactoryGame::productCount() const {
    return sim_ ? sim_->productCount() : 0;
}

bool FactoryGame::pauseOnFocusLoss() {
    if (!sim_ || sim_->state() == FactoryState::kIdle || sim_->state() == FactoryState::kPaused) return false;
    sim_->togglePause();
    handleEvents();
    return true;
}

std::string FactoryGame::ingredientName(int index) const {
    // Takes any index, including a negative one, so `describe` can use it without a check of its
    // own.
    if (index < 0 || static_cast<std::size_t>(index) >= ingredientNames_.size()) return "?";
    return ingredientNames_[static_cast<std::size_t>(index)];
}

std::string FactoryGame::describe() const {
    if (!sim_) return " (no sim)";
    const FactorySim& sim = *sim_;
    std::string out = format(
        " state=%d elapsed=%d speed=%.3f angle=%.4f count=%d misses=%d shots=%zu belt=%zu queue=%zu products=%zu",
        static_cast<int>(sim.state()), sim.elapsedMs(), sim.speed(), sim.wheelAngle(), sim.productCount(),
        static_cast<int>(sim.misses().size()), sim.shots().size(), sim.belt().size(), sim.queue().size(),
        sim.products().size());
    // A negative value of `loaded` stands for an empty gun; anything else is an ingredient index.
    out += sim.loaded() < 0 ? " gun=empty" : " gun=loaded:" + ingredientName(sim.loaded());
    out += " verdict=" + (sim.verdict().empty() ? std::string("-") : sim.verdict());
    out += " cursor=" + cursorName_;
    out += " template=";
    for (std::size_t j = 0; j < sim.recipeTemplate().size(); ++j) {
        if (j > 0) out += ',';
        out += ingredientName(sim.recipeTemplate()[j]);
    }
    out += " trays=";
    for (std::size_t i = 0; i < sim.trays().size(); ++i) {
        const FactoryTray& tray = sim.trays()[i];
        const gfx::PointI centre = tray.centre();
        // A tray reads as index, centre and fill: "0@300,100:2/4" is tray 0 centred at 300,100
        // with 2 of its 4 slots filled. Entries after the first are set apart by a space.
        out += format("%s%zu@%d,%d:%d/%zu", i > 0 ? " " : "", i, centre.x, centre.y, tray.filled,
                      sim.recipeTemplate().size());
    }
    return out;
}

}  // namespace kestrel::game::orv1
