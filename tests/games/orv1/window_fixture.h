#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "games/orv1/module.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/script_fixture.h"
#include "ui/window_manager.h"

namespace kestrel::test {

/// Made before the script stack, which uploads into it, and gone after it.
struct RendererHolder {
    RecordingRenderer renderer;
};

/// The first game running, with a renderer that keeps what the windows draw.
class Orv1WindowTest : public RendererHolder, public ScriptFixture, public testing::Test {
protected:
    Orv1WindowTest() : ScriptFixture(&renderer) {}

    void startGame() { start(games::orv1::module()); }

    void addImage(const std::string& name, int width, int height) {
        assets.write(name + ".png", solidPng(width, height));
    }

    /// A row of `count` frames of `width` by `height`, anchored at (regx, regy).
    void addSheet(const std::string& name, int count, int width, int height, int regx = 0, int regy = 0) {
        addImage(name, width * count, height);
        SheetFile sheet{.image = name + ".png", .frames = frameRow(count, width, height, regx, regy)};
        assets.write(name + ".xml", writeAnimXml(sheet));
    }

    /// One frame as wide as the lowest int, anchored a pixel in, as a damaged sheet may have it.
    void addVastSheet(const std::string& name) {
        addImage(name, 16, 16);
        SheetFile sheet{.image = name + ".png", .frames = {{.w = std::numeric_limits<int>::min(), .h = 16, .regx = 1}}};
        assets.write(name + ".xml", writeAnimXml(sheet));
    }

    /// Opens a modal with the windows of that Lua text.
    void open(std::string_view windows) { run("PushModal('dialog') MakeDialog{" + std::string(windows) + "}"); }

    template <class T = ui::Window>
    T& window(std::string_view name) {
        ui::Window* found = manager.findByName(name);
        if (!found) throw std::runtime_error("no window " + std::string(name));
        return dynamic_cast<T&>(*found);
    }

    /// The texture calls of one frame's drawing.
    std::vector<DrawCall> drawn() {
        renderer.calls.clear();
        manager.draw(renderer);
        return renderer.callsOf(DrawCall::Kind::kTexture);
    }
};

}  // namespace kestrel::test
