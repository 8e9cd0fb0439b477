/*
 * Runs a factory screen for tests, one fixed time step after another. The constructor adds the
 * files, window types, world and natives before the game boots; `open` then builds the screen and
 * `play` brings it to the first shot. Progress is read from the text that the factory gives of
 * itself, and waiting means stepping until that text or a state changes.
 */
#include "support/game/factory_fixture.h"

#include <stdexcept>

#include "game/factory/factory_natives.h"
#include "game/factory/motion_clock.h"
#include "game/world.h"
#include "support/game/factory_files.h"

namespace kestrel::test {
namespace {

// At 10 ms a step this is 60 seconds of game time.
constexpr int kMostSteps = 6000;
// Another 1.2 seconds after the countdown, in which the first ingredient reaches the gun.
constexpr int kConveyorSteps = 120;

}  // namespace

FactoryFixture::FactoryFixture(gfx::TextureUploader* uploader) : ScriptFixture(uploader) {
    for (const TestFile& file : factoryFiles()) assets.tree().write(file.name, file.content);
    module.windowTypes.insert(module.windowTypes.end(), {"ChocolateFactory", "CoffeeFactory"});
    module.worldMaker = [](script::ScriptContext& game) { game.world = std::make_unique<game::World>(game); };
    module.registrars.emplace_back(script::registerFactoryNatives);
}

game::FactoryWindow& FactoryFixture::open(std::string_view typeName, std::string_view keys) {
    // Writing the main script mounts the tree again, with the files that the constructor put there.
    if (!host) start();
    // Both values are pasted into Lua source as they are, so `keys` must be valid table entries,
    // such as "gametime = 500". The screen's script reads the globals while it runs, so this comes
    // first.
    run("gFactoryType = '" + std::string(typeName) + "' gFactoryKeys = {" + std::string(keys) + "}");
    run("PushModal('ui/factory.lua') ReadFile('ui/factory.lua') DoFitToChildren()");
    return factory();
}

game::FactoryWindow& FactoryFixture::play(std::string_view typeName, std::string_view keys) {
    game::FactoryWindow& opened = open(typeName, keys);
    run("StartGame()");
    stepUntil([&] { return opened.state() == game::FactoryWindow::State::kPlaying; });
    steps(kConveyorSteps);
    return opened;
}

game::FactoryWindow& FactoryFixture::factory() const {
    game::FactoryWindow* newest = game::FactoryWindow::current(manager);
    if (!newest) throw std::runtime_error("no factory is open");
    return *newest;
}

void FactoryFixture::steps(int count) {
    for (int i = 0; i < count; ++i) frame(game::kFactoryStepMs);
}

int FactoryFixture::stepUntil(const std::function<bool()>& condition) {
    // The condition is tested before each step, so one that holds already gives 0 and no frame
    // runs.
    for (int count = 0; count < kMostSteps; ++count) {
        if (condition()) return count;
        steps(1);
    }
    // If the factory has closed meanwhile, `factory` throws its own message here instead.
    throw std::runtime_error("the factory never got there:" + factory().describe());
}

void FactoryFixture::fire(float x, float y) {
    stepUntil([&] {
        // Read anew for each click, so a shot that ends during the step in between is not taken
        // for a new one.
        const std::string before = described("shots");
        click(x, y);
        return described("shots") != before;
    });
}

void FactoryFixture::shoot(float x, float y) {
    fire(x, y);
    stepUntil([&] { return described("shots") == "0"; });
}

std::string FactoryFixture::described(std::string_view key) const {
    const std::string text = factory().describe();
    // The space in front keeps a key from matching the end of a longer one. From " shots=2
    // score=50" the key "shots" gives "2".
    const std::string label = " " + std::string(key) + "=";
    // A key that is not there makes `find` return `npos`, and `substr` then throws
    // `std::out_of_range`.
    const std::string rest = text.substr(text.find(label)).substr(label.size());
    return rest.substr(0, rest.find(' '));
}

ui::Window& FactoryFixture::window(std::string_view name) const {
    ui::Window* found = manager.findByName(name);
    if (!found) throw std::runtime_error("no window is named " + std::string(name));
    return *found;
}

}  // namespace kestrel::test
