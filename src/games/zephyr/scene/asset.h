#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "games/zephyr/scene/style_chain.h"

namespace kestrel::gfx {
class SpriteSheet;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// One state of an asset: the image file, how to show it, and the image once it was loaded.
struct VAssetState {
    static constexpr int kUnsetLayer = INT_MIN;

    std::string name = "default";
    std::string file;
    std::string mask;
    /// A sprite sheet, else a single texture.
    bool anim = true;
    bool hasReg = false;
    float regX = 0;
    float regY = 0;
    /// Shown on entering the state and when its animation stops.
    int base = 0;
    int layer = kUnsetLayer;
    /// The sprite-script function that an unnamed `playAnim` plays.
    std::string play;
    /// A load is attempted once, and a failed one is never retried.
    bool tried = false;
    std::shared_ptr<gfx::SpriteSheet> sheet;
    std::shared_ptr<gfx::Texture> texture;
};

/// A named image of a scene object with its states. Shared by the object, the children made from its assets and its
/// copies, so each state's image loads once for all of them. Main thread only.
class VAsset {
public:
    explicit VAsset(std::string assetName) : name(std::move(assetName)) {}

    /// Reads `baseDir` and the states from the entry's own array part.
    void load(const StyleChain& chain);
    /// Exact names.
    VAssetState* findState(const std::string& stateName);
    /// Loads the record's image on its first call; a failure is logged once per file.
    static void loadImage(const std::string& assetName, VAssetState& record, script::ScriptContext& context);
    void loadImage(VAssetState& record, script::ScriptContext& context) const { loadImage(name, record, context); }

    std::string name;
    /// By exact state name.
    std::map<std::string, VAssetState> states;
};

}  // namespace kestrel::games::zephyr
