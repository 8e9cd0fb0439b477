#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/port/path_motion.h"
#include "gfx/geometry.h"
#include "lua/lua_ref.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::ui {
class Style;
}

namespace kestrel::game {

struct BuildingSpec {
    /// Also the name of its label window, and of its global in the scripts.
    std::string name;
    float x = 0;
    float y = 0;
    int layer = 0;
    /// Where its label and its popup go.
    std::optional<float> labelx;
    std::optional<float> labely;

    /// Only the second game sets the rest. Without an image the picture is "ports/<port>/<building>".
    std::string image;
    /// Lua text that fills the popup under the pointer.
    std::string popupScript;
    script::LuaRef command;
    /// Takes the place of the image.
    std::shared_ptr<gfx::Texture> texture;
    float scale = 1;
};

/// A still or a moving sprite of the scenery.
struct SceneSpriteSpec {
    /// The chance that it is placed at all, in percent. A negative one is certain.
    double frequency = 100;
    /// One of the images is picked, with the mask of the same index; `image` and `mask` count only without them.
    std::vector<std::string> images;
    std::vector<std::string> masks;
    std::string image;
    /// The part of the image that is drawn again in a tint.
    std::string mask;
    int layer = 0;

    bool hasPath = false;
    std::vector<gfx::PointF> path;
    /// Milliseconds for one run of the path.
    float time = 0;
    Motion motion = Motion::kLoop;

    /// Of a still sprite.
    float x = 0;
    float y = 0;
    /// A moving sprite is scaled by its depth unless this is above 0.
    float scale = 1;
    /// Each falls back on the port's.
    std::optional<float> yFar;
    std::optional<float> yNear;
    std::optional<float> scaleFar;
    std::optional<float> scaleNear;
    float speedFar = 1;
    float speedNear = 1;
    bool randomStart = true;
    /// Unless it is 0, the sprite is repeated twice to either side at this distance.
    float htile = 0;

    /// A picture made in memory, which takes the place of the image; only the second game's sign has one.
    std::shared_ptr<gfx::Texture> texture;

    /// Only the second game sets these five; see `PathTiming` and `PathSprite`.
    float pause = 0;
    bool headingFrames = true;
    bool cycleMode = false;
    bool mirrored = false;
    bool mirrorWhenMovingRight = false;

    /// Of the mask. One of the `tints` is picked when there are any.
    gfx::Color tint;
    std::vector<gfx::Color> tints;
};

struct PortSpec {
    std::string name;
    std::vector<BuildingSpec> buildings;
    std::vector<SceneSpriteSpec> sprites;
    /// The perspective of the moving sprites.
    float yFar = 0;
    float yNear = 800;
    float scaleFar = 1;
    float scaleNear = 1;
};

/// The third game's descriptions.
PortSpec readPortSpecTable(const ui::Style& table);
BuildingSpec readBuildingSpec(const ui::Style& table);
SceneSpriteSpec readSceneSpriteSpec(const ui::Style& table);

/// The name of an image in a scene: without its folder, and without ".xml" unless nothing else is left.
std::string sceneName(const std::string& path);

}  // namespace kestrel::game
