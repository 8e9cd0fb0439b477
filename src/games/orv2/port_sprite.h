#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/port/port_spec.h"
#include "games/orv2/logo_spec.h"

namespace kestrel::game::orv2 {

/// One decoration of a port that the script describes with "hsqAddSprite": a building, a piece of scenery, or the
/// player's company sign (the image ".LOGO").
struct PortSpriteSpec {
    enum class Kind { kSceneSprite, kBuilding, kNothing };

    Kind kind = Kind::kNothing;
    BuildingSpec label;
    SceneSpriteSpec sprite;
    /// The image was ".LOGO" and a design came with it.
    bool isLogo = false;
    LogoSpec logo;
    /// For the port to log; the reader logs nothing itself.
    std::vector<std::string> warnings;
    /// The description's "image", as it stands.
    std::string image;
};

/// The width of an image or sheet in pixels; 0 when it cannot be loaded.
using ImageWidth = std::function<int(const std::string& image)>;

/// Reads a description; never fails. `layoutIndex` orders the decorations of one port.
PortSpriteSpec readPortSprite(const ui::Style& description, int layoutIndex, const ImageWidth& imageWidth);

/// The building's name from the Lua that its popup runs, "...ByName('bank')...", else from its image.
std::string nameFromContents(const std::string& contents, const std::string& image);

}  // namespace kestrel::game::orv2
