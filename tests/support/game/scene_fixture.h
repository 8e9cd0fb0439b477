#pragma once

#include <string_view>
#include <vector>

#include "game/world.h"
#include "sdk/sprite/sprite.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {

/// A script stack with a `game::World`, the map and port scenes and their natives. Call `start` as usual.
class SceneFixture : public ScriptFixture {
public:
    explicit SceneFixture(gfx::TextureUploader* uploader = nullptr);

    void write(const std::vector<TestFile>& files);
    game::World& world() const { return *context.worldAs<game::World>(); }

    /// Builds a window of the canvas's size in the top modal. `fields` are further entries of its Lua description.
    void openScene(std::string_view typeName, std::string_view fields = {});
};

/// The sprites of a subtree whose names begin with `prefix`, shown or not, in the order of the tree.
std::vector<sdk::Sprite*> spritesNamed(sdk::Sprite& root, std::string_view prefix);

/// Throws unless exactly one sprite of the subtree has this name.
sdk::Sprite& onlySprite(sdk::Sprite& root, std::string_view name);

}  // namespace kestrel::test
