#pragma once

namespace kestrel {
class RandomEngines;
}
namespace kestrel::app {
struct Logger;
}
namespace kestrel::gfx {
class SpriteSheetCache;
}

namespace kestrel::sdk {

/// What a sprite's script needs of the run. All three must be set, and outlive the script.
struct SpriteScriptEnv {
    gfx::SpriteSheetCache* sheets = nullptr;
    RandomEngines* generators = nullptr;
    app::Logger* logger = nullptr;
};

}  // namespace kestrel::sdk
