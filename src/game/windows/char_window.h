#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/widgets/hsq_window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game {

/// The frame of a portrait's sheet that shows a mood from 0 to 100.
std::optional<int> charMoodFrame(int frameCount, double mood);

/// A character's portrait: one picture, or a sheet whose frame 0 is the figure and whose other frames are moods that
/// are drawn over it.
class CharWindow : public ui::HSQWindow {
public:
    using HSQWindow::HSQWindow;

    const std::string& character() const { return character_; }
    /// Fades the new mood in over the old one.
    void setMood(double mood);

    std::string_view typeName() const override { return "CharWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    int frameCount() const;
    void loadPortrait();
    void growToPortrait();
    void drawFrame(const ui::DrawContext& context, int index, float opacity) const;

    std::string character_;
    std::shared_ptr<gfx::SpriteSheet> sheet_;
    std::shared_ptr<gfx::Texture> picture_;
    float scale_ = 1;
    int frame_ = 0;
    /// The frame that is fading in.
    int target_ = 0;
    int fadeTimer_ = 0;
};

}  // namespace kestrel::game
