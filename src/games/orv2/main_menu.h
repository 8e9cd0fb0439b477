#pragma once

#include <memory>
#include <string_view>

#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game::orv2 {

/// The pictures of the title screen's backdrop.
inline constexpr std::string_view kSearchlightPicture = "image/splash_searchlight";
inline constexpr std::string_view kBlimpPicture = "image/splash_blimp";
inline constexpr std::string_view kSkylineLeftPicture = "image/splash_skyline_left";
inline constexpr std::string_view kSkylineRightPicture = "image/splash_skyline_right";
inline constexpr std::string_view kBackdropPictures[] = {kSearchlightPicture, kBlimpPicture, kSkylineLeftPicture,
                                                         kSkylineRightPicture};

/// The title screen's backdrop (four swinging searchlights, a blimp, a skyline at each side) and its attract intro:
/// the menu fades out, the intro fades in, shows for 22 s, fades out, and the intro button is pressed.
class MainMenuWindow final : public ui::Window {
public:
    enum class Intro { kIdle, kMenuFadingOut, kFadingIn, kShowing, kFadingOut };

    using Window::Window;

    Intro introState() const { return intro_; }
    /// False when the window has no button "intro_button". True at once when the intro runs already.
    bool startIntro();

    std::string_view typeName() const override { return "MainMenu"; }
    void init(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    void drawOverlay(ui::DrawContext& context) override;
    bool onTimer() override;

private:
    /// The menu itself and its siblings.
    void setMenuAlpha(float opacity);
    void setOwnAlpha(float opacity);
    double introProgress() const;

    Intro intro_ = Intro::kIdle;
    double introElapsedMs_ = 0;
    std::shared_ptr<gfx::Texture> searchlight_;
    std::shared_ptr<gfx::Texture> blimp_;
    std::shared_ptr<gfx::Texture> skylineLeft_;
    std::shared_ptr<gfx::Texture> skylineRight_;
};

/// The top modal when it is a main menu, else its first main menu, depth first.
MainMenuWindow* findMainMenu(const ui::WindowManager& manager);

}  // namespace kestrel::game::orv2
