/*
 * Sets up a script game with the map and port scenes and finds sprites by name in what they build.
 * The constructor only fills in the module's settings, which take effect when the game is started,
 * so scenes can be opened only after that.
 */
#include "support/game/scene_fixture.h"

#include <stdexcept>

#include "game/map/map_window.h"
#include "game/map/travel_natives.h"
#include "game/natives/registrars.h"

namespace kestrel::test {

SceneFixture::SceneFixture(gfx::TextureUploader* uploader) : ScriptFixture(uploader) {
    module.worldMaker = [](script::ScriptContext& run) { run.world = std::make_unique<game::World>(run); };
    module.windowTypes.insert(module.windowTypes.end(), {"MapWindow", "PortWindow"});
    // Assigned, not appended: these take the place of whatever the list held.
    module.registrars = {script::registerPortNatives, script::registerTravelNatives,
                         [this](lua_State* /*thread*/, script::ScriptContext& run) {
                             // `world()` dereferences the game's world, so this has to run after
                             // `worldMaker` has made it. It is called in here, and not in the
                             // constructor, because no world exists there yet.
                             game::registerMapWindow(manager, {{&sheets, &run.random, &run.log}, &world()});
                         }};
}

void SceneFixture::write(const std::vector<TestFile>& files) {
    for (const TestFile& file : files) assets.write(file.name, file.content);
}

void SceneFixture::openScene(std::string_view typeName, std::string_view fields) {
    // Lua allows a comma before the closing brace, so empty `fields` still make a valid table.
    run("MakeDialog{" + std::string(typeName) + "{w=800, h=600, " + std::string(fields) + "}}");
}

std::vector<sdk::Sprite*> spritesNamed(sdk::Sprite& root, std::string_view prefix) {
    std::vector<sdk::Sprite*> found;
    // A sprite comes before its children, and an empty prefix matches every sprite.
    if (root.name.starts_with(prefix)) found.push_back(&root);
    for (const auto& child : root.children()) {
        const std::vector<sdk::Sprite*> below = spritesNamed(*child, prefix);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

sdk::Sprite& onlySprite(sdk::Sprite& root, std::string_view name) {
    std::vector<sdk::Sprite*> found = spritesNamed(root, name);
    // The search goes by prefix, so looking for "port" also finds "port_new"; only exact names are
    // kept before counting.
    std::erase_if(found, [&](const sdk::Sprite* sprite) { return sprite->name != name; });
    if (found.size() != 1) {
        throw std::runtime_error(std::to_string(found.size()) + " sprites are named " + std::string(name));
    }
    return *found.front();
}

}  // namespace kestrel::test
