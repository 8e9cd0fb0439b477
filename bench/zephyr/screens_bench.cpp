/*
 * Times two screens of the sample game, the world map and the pre-level screen, frame by frame
 * against SDL, and the loading of a location against plain reading of its data. Sample starts the
 * game with a user and money, and the frame cases give it the renderer of a headless canvas. Both
 * screens are advanced for a while before timing, so that the frames measured are those of a
 * screen already open. The load case runs its work once and checks the outcome before it compares.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/xml_document.h"
#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "games/zephyr/module.h"
#include "games/zephyr/screens/push_pin.h"
#include "games/zephyr/screens/world_map.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/app/sample_game.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

// The time that one frame advances the game, in milliseconds: 16 comes to 62.5 frames a second.
constexpr double kFrameMs = 16;
/// Building the plot's pages as scene objects, with their texts, takes most of it: about 18 of the 22 measured.
constexpr double kMaxLoadOverReading = 40;

/// The sample game, with a player who has passed every level and money to spend at the fourth.
class Sample : public test::ScriptFixture {
public:
    explicit Sample(gfx::TextureUploader* uploader) : ScriptFixture(uploader) {
        // The files go in before start, so that the module can find them. The user and the money
        // come after it, because they need the world.
        for (const test::TestFile& file : test::spinOffSampleFiles()) assets.write(file.name, file.content);
        start(games::zephyr::module());
        world().createUser(context, "Ann");
        world().values.set("current_worth", 1000, true);
    }

    // Looked up on each call and dereferenced at once, so start must have run.
    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // Queues the dialog for the game to open in its own time, then steps frames until the window
    // exists, for at most 600 frames or 9.6 seconds of game time. The script path is pasted into a
    // single-quoted Lua string, so it must hold no quote or backslash.
    void open(const std::string& script, const std::string& window) {
        run("table.insert(gCommandQueue, function() DoModal('" + script + "') end)");
        for (int frame = 0; frame < 600 && !manager.findByName(window); ++frame) this->frame(kFrameMs);
        if (!manager.findByName(window)) throw std::logic_error(window + " did not open");
        advance(2000);
    }
};

/// Six places of ten globes, every globe shown: the map opens one pin at a time, so the other five show theirs by hand.
constexpr const char* kSixPlaces = R"(
    local function look(file) return {{file = file, anim = false}} end
    local function pin(base, x, y)
        local globes = {}
        for index = 0, 9 do
            globes['globe_' .. index] = {id = index, x = 60 + 34 * rem(index, 5), y = 195, style = {
                assets = {cleared = look('map/globe_cleared'), current = look('map/globe_current'),
                          none = look('map/globe_none'), mastered = look('map/globe_mastered')},
                text = {label = {y = 7, w = 30, h = 16, font = Font(12, kWhite)}}}}
        end
        return {baseLevel = base, x = x, y = y, assets = {base = look('map/pin_iquitos')}, globes = globes,
                text = {title = {y = -22, w = 104, h = 18, font = Font(14), label = '#Place'}}}
    end
    local pins = {}
    for place = 0, 5 do pins['p' .. place] = pin(1 + 10 * place, 60 + 120 * place, 100 + 60 * rem(place, 3)) end
    MakeDialog{VWorldMap{name = 'map', w = 800, h = 600, pins = pins}}
)";

void measureMapFrame() {
    // Declared before the sample, which is built on its renderer and so must go first.
    test::HeadlessCanvas canvas;
    Sample sample(&canvas.renderer());
    // The last place has base level 51 and ten globes, so level 55 falls within it and the other
    // five places lie wholly below.
    sample.world().values.set("highest_level", 55, true);
    sample.run("PushModal('map_modal')");
    sample.run(kSixPlaces);
    auto& map = dynamic_cast<games::zephyr::VWorldMap&>(*sample.manager.findByName("map"));
    for (const auto& [key, pin] : map.pins()) pin->setGlobesVisible(true);
    // A map without a current pin is measured with none opened.
    if (games::zephyr::PushPin* current = map.currentLocationPin()) current->setOpen(true);
    sample.advance(2000);
    // Opening the current pin, or the frames since then, may have hidden the globes of the others,
    // so all are shown once more just before timing.
    for (const auto& [key, pin] : map.pins()) pin->setGlobesVisible(true);
    compareWithSdl("zephyr, the world map with 60 globes shown: engine / SDL", sample, canvas,
                   [&] { sample.frame(kFrameMs); });
}

void measurePrelevelFrame() {
    test::HeadlessCanvas canvas;
    Sample sample(&canvas.renderer());
    // The level is set before the shop script runs, so that the screen opens for level 4.
    sample.world().levels.setCurrentLevel(4);
    sample.open("scripts/shopfloor.lua", "prelevel");
    compareWithSdl("zephyr, the pre-level screen with its preview: engine / SDL", sample, canvas,
                   [&] { sample.frame(kFrameMs); });
}

/// What the set-up of a level reads of its location: its upgrades, the quests and the plot, against parsing the upgrade
/// file and walking the two tables once.
void measureLocationLoad() {
    // This case draws nothing, so it needs no canvas and passes no uploader.
    Sample sample(nullptr);
    games::zephyr::ZephyrWorld& world = sample.world();
    const std::string upgrades = *sample.context.assets.readText("locations/iquitos/upgrades.xml");
    lua_State* L = sample.L;
    // No result is asked for: the script leaves its table in the global that lua_getglobal fetches
    // below.
    if (script::tryRun(L, *sample.context.assets.readText("locations/quests.lua"), "=quests", 0)) {
        throw std::logic_error("the quests do not run");
    }
    if (script::tryRun(L,
                       "plot = {story_a = {nextStep = {text = {t = {label = '#Hi', w = 200, h = 40}}}}, "
                       "story_b = {nextStep = {default_button = {id = 1}}}, story_c = {}}",
                       "=plot", 0)) {
        throw std::logic_error("the plot does not run");
    }
    // Both globals are pushed and left on the stack, since each LuaStyle is made with the index of
    // its table. Popping one before the timing ends could leave its style reading another slot.
    lua_getglobal(L, "quests");
    const script::LuaStyle quests(L, lua_gettop(L), &sample.context.lua, script::LuaStyle::Fallback::kNone);
    lua_getglobal(L, "plot");
    const script::LuaStyle plot(L, lua_gettop(L), &sample.context.lua, script::LuaStyle::Fallback::kNone);
    const Work load = [&] {
        world.upgrades.setupLocation("iquitos", 4, asBytes(upgrades), -1, 4, true, {{"sign", "aesthetic"}}, nullptr);
        world.quests.loadFromTable(quests);
        world.plots.loadFromTable(plot);
        // The story comes from the plot table, so it can be made active only once that table is
        // loaded.
        world.plots.setActive({"story_a"});
    };
    int values = 0;
    const Work read = [&] {
        assets::XmlDocument document;
        if (!document.loadBytes(asBytes(upgrades))) throw std::logic_error("the file does not parse");
        for (const ui::Style* table : {static_cast<const ui::Style*>(&quests), static_cast<const ui::Style*>(&plot)}) {
            // Only the top entries that are tables are counted; the walk goes no deeper.
            table->forEachEntry([&](const std::string&, const ui::Style* entry, const std::optional<std::string>&) {
                values += entry != nullptr;
            });
        }
    };
    // One run ahead of the timing fills the stores for the check below. A load that quietly
    // produced nothing would otherwise look very fast.
    load();
    if (world.upgrades.categories().empty() || world.quests.quests().empty() || world.plots.stories().empty()) {
        throw std::logic_error("the location did not load");
    }
    compare("zephyr: a location's upgrades, quests and plot / parsing and walking them", load, read,
            kMaxLoadOverReading);
    if (values == 0) throw std::logic_error("nothing was read");
}

const Registration mapFrame(measureMapFrame);
const Registration prelevelFrame(measurePrelevelFrame);
const Registration locationLoad(measureLocationLoad);

}  // namespace
}  // namespace kestrel::bench
