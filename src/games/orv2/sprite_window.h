#pragma once

#include <memory>
#include <string>

#include "sdk/sprite/sprite.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// One picture or one animated sheet as a window, placed so that the picture's anchor lies at the description's
/// position. A sheet runs its function "DoAnim" while the window lives.
class SpriteWindow final : public ui::Window {
public:
    SpriteWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~SpriteWindow() override;

    std::string_view typeName() const override { return "Sprite"; }
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    sdk::Sprite* rootSprite() override { return root_.get(); }
    std::string describe() const override;

private:
    void loadPicture();
    void startAnimation();

    script::ScriptContext& context_;
    std::unique_ptr<sdk::Sprite> root_;
    std::string image_;
};

/// Keeps a frame rate for the window dump, and draws nothing of its own.
class AnimationWindow final : public ui::Window {
public:
    using Window::Window;

    std::string_view typeName() const override { return "AnimationWindow"; }
    void init(const ui::Style& style) override;
    std::string describe() const override;

private:
    double fps_ = 0;
};

/// A name that ends with ".xml" after at least one other character is an animation sheet.
bool isAnimationSheetName(std::string_view image);

}  // namespace kestrel::game::orv2
