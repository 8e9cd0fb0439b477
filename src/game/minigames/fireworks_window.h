#pragma once

#include <vector>

#include "game/minigames/firework.h"
#include "game/scene/sprite_image_cache.h"
#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// Nine fireworks over the window's children.
class FireworksWindow : public ui::Window {
public:
    FireworksWindow(ui::WindowManager& owner, script::ScriptContext& context);

    /// After a `stop` it goes on with the same fireworks.
    void start();
    /// The fireworks freeze and stay drawn.
    void stop();

    std::string_view typeName() const override { return "FireworksWindow"; }
    void drawOverlay(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    script::ScriptContext& context_;
    std::vector<Firework> fireworks_;
    SpriteImageCache images_;
    ui::OpenWindows::Entry open_;
};

}  // namespace kestrel::game
