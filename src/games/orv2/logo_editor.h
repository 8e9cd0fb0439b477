#pragma once

#include <memory>
#include <string>

#include "games/orv2/logo_editor_model.h"
#include "games/orv2/logo_image.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game::orv2 {

/// The company-logo designer: keeps the design, moves its sliders and toggle buttons (children found by name) in step
/// with it, and shows a live preview composed at most once a drawn frame.
class LogoEditor final : public ui::Window {
public:
    explicit LogoEditor(ui::WindowManager& manager);
    ~LogoEditor() override;

    std::string_view typeName() const override { return "LogoEditor"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

    /// The first editor from the top modal down.
    static LogoEditor* find(const ui::WindowManager& manager);

    const LogoSpec& spec() const { return design_.spec; }
    const std::shared_ptr<gfx::Texture>& preview() const { return preview_; }

    void setText(std::string text);
    void setAlign(int align);
    void setGraphicPosition(float x, float y);
    void setTextPosition(float x, float y);
    void setTextColor(int r, int g, int b);
    void randomize(RandomEngine& generator);
    void toggleBold();
    void toggleItalic();
    void toggleOutline();

    /// Composes and uploads the preview when the design changed since the last time.
    void refreshPreview() const;

private:
    void syncSliders();
    /// Moves a slider to the design without a message.
    void setSlider(std::string_view slider);
    void showToggle(const char* button, int flag);
    /// Shows the design's state on the toggle button of that name; other names are left alone.
    void syncToggle(std::string_view button);
    void changed() { previewDirty_ = live_; }

    LogoDesign design_;
    mutable LogoImages logoImages_;
    /// Made on demand, also while the window is only described.
    mutable std::shared_ptr<gfx::Texture> preview_;
    mutable bool previewDirty_ = false;
    int previewX_ = 0;
    int previewY_ = 0;
    bool live_ = false;
};

}  // namespace kestrel::game::orv2
