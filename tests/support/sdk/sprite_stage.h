#pragma once

#include <string>

#include "base/log.h"
#include "base/random.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "sdk/sprite/sprite_script_env.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"

namespace kestrel::test {

/// What scripted sprites need of a run, without a window. The assets hold "strip.png", four frames of 32 by 32.
struct SpriteStage {
    explicit SpriteStage(gfx::TextureUploader* uploader = nullptr) : textures(assets.store(), uploader) {}

    /// A sheet of those frames; without a script it gets the default one.
    static SheetFile strip(std::optional<std::string> script = std::nullopt) {
        return {.image = "strip.png", .frames = frameRow(4, 32, 32), .script = std::move(script)};
    }

    TestAssets assets{{"strip.png", solidPng(128, 32, {200, 120, 40, 128})}};
    gfx::TextureCache textures;
    gfx::SpriteSheetCache sheets{assets.store(), textures};
    RandomEngines generators{1};
    app::Logger logger{.echo = false, .keep = true};
    sdk::SpriteScriptEnv env{&sheets, &generators, &logger};
};

}  // namespace kestrel::test
