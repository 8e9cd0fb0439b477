#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/geometry.h"
#include "ui/draw_context.h"
#include "ui/input_event.h"
#include "ui/message.h"
#include "ui/window_id.h"

namespace kestrel::sdk {
class Sprite;
}

namespace kestrel::ui {

class ModalWindow;
class Style;
class WindowManager;

/// Set by `ModalWindow` alone. Every walk up the parents for a message, a key, a position or a clock ends there.
inline constexpr std::uint32_t kWindowModalRoot = 0x1;
/// A mouse press on the window, or on a descendant that is not focusable, gives it the focus.
inline constexpr std::uint32_t kWindowFocusable = 0x2;
/// Without it the window and its subtree are neither drawn nor hit.
inline constexpr std::uint32_t kWindowVisible = 0x100;

/// A node of the window tree. The base version of each virtual operation is neutral.
///
/// A window in a tree is destroyed through `WindowManager::destroyWindow`, and stays alive until the next flush, so
/// `this` is still valid after a call into Lua. A window outside any tree is found by its id all the same, and must not
/// outlive its manager.
class Window {
public:
    explicit Window(WindowManager& owner);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The child becomes the front one.
    virtual Window* addChild(std::unique_ptr<Window> child);
    virtual std::string_view typeName() const;

    /// Runs once the window has its parent and before it has children. Reads "name" and the geometry.
    virtual void init(const Style& style);
    /// Runs with the same style after the children were made. Reads "fit" and completes the geometry.
    virtual void postChildrenInit(const Style& style);

    /// True consumes the message; otherwise it goes on to the parent.
    virtual bool handleMessage(const Message& message);

    /// Under the window's clip, before its children.
    virtual void draw(DrawContext& context);
    /// Under the window's clip, after its children.
    virtual void drawOverlay(DrawContext& context);
    virtual bool hasUnclippedLayer() const;
    /// Under the parent's clip only, right after `draw`.
    virtual void drawUnclipped(DrawContext& context);

    virtual bool isLoaded() const;
    /// Whether `setAlphaTree` changes this window's alpha.
    virtual bool acceptsAlpha() const;
    /// One step of a zoom transition, from 0 to 1.
    virtual void onZoom(float fraction);

    virtual bool hasLabel() const;
    virtual const std::string& label() const;
    virtual void setLabel(std::string text);
    /// The label as dumps and reports print it. A window whose label is a secret overrides this.
    virtual std::string labelForDump() const;

    /// The point is relative to the window's top-left corner. False lets the event fall through to the windows behind.
    virtual bool onMouseDown(int x, int y);
    virtual bool onMouseUp(int x, int y);
    virtual bool onMouseMove(int x, int y);
    virtual void onMouseLeave();

    virtual bool onKeyDown(const KeyPress& key);
    /// Tab, Enter or Escape that no `onKeyDown` took.
    virtual bool onDialogKey(const KeyPress& key);
    virtual bool onTextInput(const std::string& utf8);
    virtual void onFocusGained(WindowId previousFocusId);
    virtual bool wantsTextInput() const;

    /// False stops the timer.
    virtual bool onTimer();
    virtual void onForegroundChanged(bool foreground);

    /// The root of the sprite tree that the window draws, for dumps and sprite counts.
    virtual sdk::Sprite* rootSprite();
    /// Where an automatic player should click, in window coordinates.
    virtual std::optional<gfx::PointF> autoplayTarget();
    /// The end of the dump line; each piece starts with a blank.
    virtual std::string describe() const;

    /// `addChild` for a window made on the spot from the manager and `args`. Its `init` does not run.
    template <class T, class... Args>
    T* emplaceChild(Args&&... args) {
        return static_cast<T*>(addChild(std::make_unique<T>(manager, std::forward<Args>(args)...)));
    }

    /// Null when `child` is not a child of this window.
    std::unique_ptr<Window> removeChild(Window* child);
    void bringToFront();
    void sendToBack();

    /// This window or else its first descendant of that name, depth first, hidden or not. No window has the empty name.
    Window* findByName(std::string_view wanted);
    const Window* findByName(std::string_view wanted) const;
    Window* findDescendant(std::string_view wanted) { return findByName(wanted); }
    const Window* findDescendant(std::string_view wanted) const { return findByName(wanted); }

    bool isModalRoot() const { return (flags & kWindowModalRoot) != 0; }
    /// The nearest modal root, starting with this window; null outside the modal stack's trees.
    ModalWindow* modalRoot();
    const ModalWindow* modalRoot() const;
    /// The parent, but null for a modal root.
    Window* parentInModal() const { return isModalRoot() ? nullptr : parent; }

    bool isVisible() const { return (flags & kWindowVisible) != 0; }
    void setVisible(bool visible) { flags = visible ? flags | kWindowVisible : flags & ~kWindowVisible; }
    /// Whether this window and every ancestor up to its modal root is visible.
    bool isVisibleInModal() const;
    /// Whether it is visible and holds the point, given in the parent's coordinates.
    bool isHitAt(int x, int y) const { return isVisible() && rect.contains(x, y); }
    /// Whether this window or an ancestor waits for destruction.
    bool isDying() const;

    /// Sets the alpha of every window of the subtree that accepts it. With a `rectFactor` below 1, Rectangle windows
    /// take `opacity` times that factor.
    void setAlphaTree(float opacity, float rectFactor = 1);

    /// Grows the window until every child fits, hidden ones too. It never shrinks.
    void fitToChildren();
    /// Resolves "x", "y", "w", "h" and "align" into those fields of `rect` that are still 0. Does nothing while a size
    /// that they depend on is unknown.
    void applyStyleGeometry(const Style& style);
    /// Takes encoded positions, as a description does.
    void setPosition(double x, double y);
    /// The top-left corner on the canvas.
    gfx::PointF absolutePosition() const;
    /// `rect` in the window's own coordinates.
    gfx::RectI localRect() const { return {0, 0, rect.w, rect.h}; }
    /// `rect` on the canvas.
    gfx::RectI absoluteRect() const;

    std::string dumpLine() const;

    WindowManager& manager;
    const WindowId id;
    /// For a modal root, the modal below, which does not list it as a child.
    Window* parent = nullptr;
    /// The first is the front child: drawn last and hit first.
    std::vector<std::unique_ptr<Window>> children;
    std::string name;
    /// Relative to the parent's top-left corner.
    gfx::RectI rect{};
    std::uint32_t flags = kWindowVisible;
    /// Set on the root of a subtree that waits for destruction.
    bool dying = false;
    float alpha = 1;
};

/// Does nothing for null, or for a window that has no label.
void setWindowLabel(Window* window, std::string text);

}  // namespace kestrel::ui
