#pragma once

#include <memory>
#include <string>

#include "games/zephyr/sprites/scene.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The window that shows a sprite scene: it owns the scene, ticks it with a 16 ms timer on the window's clock, draws it
/// at the window's corner and hands it the window's mouse events and keys. The base of every sprite-based screen.
class VSpriteWindow : public ui::Window {
public:
    static constexpr double kTickMs = 16;

    /// `context` outlives the window.
    VSpriteWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~VSpriteWindow() override;

    std::string_view typeName() const override { return "VSpriteWindow"; }
    /// Starts the timer. Subclasses run this first.
    void postChildrenInit(const ui::Style& style) override;
    /// Neither the window's nor the context's alpha applies to the sprites.
    void draw(ui::DrawContext& drawContext) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    /// Switches the debug overlays; never consumes the key.
    bool onKeyDown(const ui::KeyPress& key) override;
    /// Subclasses do their own work first, then run this.
    bool onTimer() override;
    std::string describe() const override;

    /// Takes the focus back when this window is its modal's focus child and that modal is on top and holds it.
    void reclaimFocus();

    SpriteScene& scene() { return *scene_; }
    const SpriteScene& scene() const { return *scene_; }

    script::ScriptContext& context;

private:
    std::unique_ptr<SpriteScene> scene_;
};

}  // namespace kestrel::games::zephyr
