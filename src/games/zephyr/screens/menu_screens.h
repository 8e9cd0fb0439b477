#pragma once

#include <string>
#include <string_view>

#include "games/zephyr/natives/window_native_binder.h"
#include "ui/widgets/credits_window.h"
#include "ui/widgets/layered_window.h"
#include "ui/widgets/options_window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The main menu: greets the current player, starts the theme, hides the debug button and, without a cross-selling
/// script, the button for more games, and keeps the keyboard focus while it is on top. Its natives live as long as
/// the window.
class TMainMenu final : public ui::Window {
public:
    static constexpr double kFocusCheckMs = 100;
    static constexpr std::string_view kThemeMusic = "audio/music/theme.ogg";

    TMainMenu(ui::WindowManager& owner, script::ScriptContext& context);

    std::string_view typeName() const override { return "TMainMenu"; }
    void postChildrenInit(const ui::Style& style) override;
    /// Ctrl+D earns every achievement in cheat mode; the key always goes on.
    bool onKeyDown(const ui::KeyPress& key) override;
    bool onTimer() override;

    void refreshWelcomeTexts();

    script::ScriptContext& context;

private:
    bool isOnTop() const;

    WindowNativeBinder natives_;
};

/// The options dialog: the full-screen, mute and tutorials boxes show the stored settings, two fill bars follow the
/// volume sliders, and the tutorials box stores its switch in the player's progress.
class TOptions final : public ui::OptionsWindow {
public:
    TOptions(ui::WindowManager& owner, script::ScriptContext& runContext)
        : ui::OptionsWindow(owner), context(runContext) {}

    std::string_view typeName() const override { return "TOptions"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;

    script::ScriptContext& context;

private:
    void fitFill(std::string_view sliderName, std::string_view fillName);
};

/// The engine's credits roll, with the game's version line, behind the other windows of its screen.
class TCredits final : public ui::CreditsWindow {
public:
    TCredits(ui::WindowManager& owner, script::ScriptContext& runContext)
        : ui::CreditsWindow(owner), context(runContext) {}

    std::string_view typeName() const override { return "TCredits"; }
    void postChildrenInit(const ui::Style& style) override;

    script::ScriptContext& context;
};

/// A help book of ten pages, one layer each, with its title, a page counter and buttons to turn the pages. Its
/// native `SetPage` lives as long as the window.
class VHelpWindow final : public ui::LayeredWindow {
public:
    static constexpr int kPages = 10;

    VHelpWindow(ui::WindowManager& owner, script::ScriptContext& context);

    std::string_view typeName() const override { return "VHelpWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    /// Turns the page on "btn_back" and "btn_next"; never consumes a message.
    bool handleMessage(const ui::Message& message) override;
    std::string describe() const override;

    /// Held within the book.
    void setPage(int page);
    int page() const { return page_; }

    script::ScriptContext& context;

private:
    WindowNativeBinder natives_;
    int page_ = 0;
    ui::WindowId titleId_ = ui::kNoWindow;
    ui::WindowId pageNumberId_ = ui::kNoWindow;
    ui::WindowId nextId_ = ui::kNoWindow;
    ui::WindowId backId_ = ui::kNoWindow;
};

}  // namespace kestrel::games::zephyr
