#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lua/lua_ref.h"
#include "ui/window.h"

namespace kestrel::ui {

/// An invisible area that opens a popup, built by a Lua text, when the mouse moves over it.
class RolloverWindow : public Window {
public:
    using Window::Window;

    /// True everywhere for a rollover without areas.
    bool hitsArea(int x, int y) const;
    /// What a click on the popup does: the command, or else the click text.
    void runClickAction();

    std::string_view typeName() const override { return "Rollover"; }
    void init(const Style& style) override;
    void postChildrenInit(const Style& style) override;
    bool onMouseMove(int x, int y) override;
    std::string describe() const override;

private:
    friend std::unique_ptr<RolloverWindow> makeRolloverWindow(WindowManager&, const gfx::RectI&, std::string,
                                                              std::string, int, int);

    struct Area {
        int x0, y0, x1, y1;
    };

    static constexpr int kFollowMouse = -1;

    void readAreas(const Style& style);

    std::string contents_;
    gfx::PointI offset_;
    gfx::PointI absolute_{kFollowMouse, kFollowMouse};
    std::string rolloverSound_;
    std::vector<Area> areas_;
    script::LuaRef command_;
    std::string clickText_;
};

/// A rollover that needs no `init`. Both texts are Lua; a negative absolute coordinate follows the mouse.
std::unique_ptr<RolloverWindow> makeRolloverWindow(WindowManager& manager, const gfx::RectI& rect, std::string contents,
                                                   std::string clickText, int absoluteX, int absoluteY);

}  // namespace kestrel::ui
