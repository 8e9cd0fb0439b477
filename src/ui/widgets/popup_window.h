#pragma once

#include "ui/widgets/hsq_window.h"

namespace kestrel::ui {

/// A popup's owner implements this to take part in the popup's life.
class PopupClickTarget {
public:
    virtual ~PopupClickTarget() = default;

    virtual void onPopupClick() = 0;
    /// Asked for the points of the keep-open rectangle, in canvas coordinates.
    virtual bool keepsPopupOpen(int x, int y) = 0;
};

struct PopupPlacement {
    bool noFade = false;
    /// Pixels kept free at the right and bottom edges of the screen.
    int screenMargin = 4;
};

/// Shown by `WindowManager::showPopup`. It holds the mouse and closes on a click or when the pointer leaves the
/// keep-open rectangle, which is in canvas coordinates.
class PopupWindow : public HSQWindow {
public:
    PopupWindow(WindowManager& windows, WindowId owner, const gfx::RectI& keepOpen);

    WindowId owner() const { return owner_; }

    std::string_view typeName() const override { return "PopupWindow"; }
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;

private:
    void close();

    WindowId owner_;
    bool clicked_ = false;
    gfx::RectI keepOpen_;
};

}  // namespace kestrel::ui
