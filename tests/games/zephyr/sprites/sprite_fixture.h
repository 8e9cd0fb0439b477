#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "gfx/image.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/script_fixture.h"

namespace kestrel::games::zephyr::test {

using kestrel::test::DrawCall;

/// Sprites over a script context with its caches, drawn by the recording renderer. The assets hold a few pictures:
/// "red.png" 20x10 and "blue.png" 8x8, both opaque, and "half.png" 10x10 whose left half is transparent.
class SpriteFixture : public kestrel::test::ScriptFixture {
public:
    explicit SpriteFixture(gfx::TextureUploader* uploader = nullptr) : ScriptFixture(uploader) {
        using namespace kestrel::test;
        assets.write("red.png", solidPng(20, 10, kRed));
        assets.write("blue.png", solidPng(8, 8, kBlue));
        assets.write("half.png",
                     gfx::encodePng(paintImage(10, 10, [](int x, int) { return x < 5 ? kClear : kGreen; })));
    }

    /// A sprite showing the picture (none for an empty name) at (x, y).
    std::shared_ptr<VSprite> sprite(const std::string& spriteName, const std::string& picture = {}, float x = 0,
                                    float y = 0) {
        auto made = std::make_shared<VSprite>(context, spriteName);
        if (!picture.empty()) made->setImage(textures.loadTexture(picture));
        made->x = x;
        made->y = y;
        return made;
    }

    /// Writes the sheet and loads it.
    std::shared_ptr<gfx::SpriteSheet> sheet(const std::string& path, const kestrel::test::SheetFile& file) {
        assets.write(path, kestrel::test::writeAnimXml(file));
        return sheets.loadSheet(path);
    }

    /// The textured triangles drawn since the last call, by texture path.
    std::vector<std::string> drawnTextures() {
        std::vector<std::string> paths;
        for (const DrawCall& call : recorder.callsOf(DrawCall::Kind::kGeometry)) paths.push_back(call.texturePath);
        recorder.calls.clear();
        return paths;
    }

    std::vector<DrawCall> takeGeometry() {
        std::vector<DrawCall> calls = recorder.callsOf(DrawCall::Kind::kGeometry);
        recorder.calls.clear();
        return calls;
    }

    void drawScene(SpriteScene& scene) { scene.draw(recorder, 0, 0, 1); }
};

}  // namespace kestrel::games::zephyr::test
