#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/popup_window.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The hover popup of a first-game rollover. It closes as soon as the mouse leaves a small square around the point
/// where it opened; a click on it asks the game to act on the rollover.
class RolloverPopup final : public ui::PopupWindow {
public:
    RolloverPopup(ui::WindowManager& owner, ui::WindowId rolloverId, const gfx::RectI& keepRect);
    ~RolloverPopup() override;

    std::string_view typeName() const override { return "RolloverPopup"; }
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;

    /// Runs `onClose` the first time, lets go of the mouse and destroys the popup.
    void close();
    bool isClosed() const { return closed_; }
    const gfx::RectI& keepRect() const { return keepRect_; }

    std::string clickSound;
    std::function<void()> onClose;

private:
    gfx::RectI keepRect_;
    bool closed_ = false;
};

/// An invisible hot spot of the first game. Hovering one of its areas opens its popup, filled by a script that finds
/// the item in the Lua global `_rollover`, and makes an image pulse while it is open. One popup at a time, and none
/// while a trip runs on the map.
class RolloverWindow final : public ui::Window {
public:
    struct Area {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
    };

    RolloverWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~RolloverWindow() override;

    std::string_view typeName() const override { return "Rollover"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool onMouseMove(int x, int y) override;
    std::string describe() const override;

    /// At a point of the canvas.
    void openPopup(int px, int py);

private:
    bool isHot(int x, int y) const;
    void closeOpenPopup();
    void pulseImage();
    static void endPulse(script::ScriptContext& context, const std::string& image);

    script::ScriptContext& context_;
    std::string target_;
    std::string script_ = "ui/rollover.lua";
    std::string image_;
    std::string clickSound_;
    std::string popupSound_;
    int hotWidth_ = 40;
    int hotHeight_ = 40;
    int xOffset_ = 20;
    int yOffset_ = 0;
    int xAbsolute_ = -1;
    int yAbsolute_ = -1;
    std::vector<Area> areas_;
    ui::WindowId lastPopupId_ = ui::kNoWindow;
};

}  // namespace kestrel::game::orv1
