#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/once.h"
#include "ui/modal_window.h"
#include "ui/open_windows.h"
#include "ui/window.h"
#include "ui/window_settings.h"

namespace kestrel::gfx {
class SpriteSheetCache;
class TextureCache;
struct SpriteSheet;
struct Texture;
namespace text {
class FontCache;
}
}  // namespace kestrel::gfx

namespace kestrel::ui {

class PopupWindow;
class ScriptSink;
struct PopupPlacement;
struct Transition;

/// Only constructs; the style comes later, with `Window::init`.
using WindowFactory = std::function<std::unique_ptr<Window>(WindowManager&)>;

/// The window system of one run, for the main thread only. Every callback may create and destroy windows and modals.
/// It holds Lua references, so it must be destroyed before the Lua state.
class WindowManager final : public WindowHooks {
public:
    /// Makes the Screen and registers the built-in widgets.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Window types

    /// A game's type wins over a built-in one of the same name. An empty factory only declares the name.
    void registerWindowType(std::string name, WindowFactory factory);
    void registerBuiltinType(std::string name, WindowFactory factory);
    /// Whether `registerWindowType` was called for the name, with or without a factory.
    bool hasGameType(std::string_view name) const;
    /// Never null: a type without a factory gives a `PlaceholderWindow`.
    std::unique_ptr<Window> createWindow(std::string_view typeName);

    // Lookup; ui/window_search.h finds windows by class

    /// Null also when the window or an ancestor waits for destruction.
    Window* findWindow(WindowId id) const;
    /// Searches the modals from the top down.
    Window* findByName(std::string_view name) const;
    Window* findInTopModal(std::string_view name) const;

    // Building trees; `CreationParentGuard` builds into an existing window

    /// The innermost creation parent that is still alive, else the top modal. Never null.
    Window* currentParent() const;
    /// Adds the window to the current parent, runs its `init`, and makes it the current parent until `popParent`.
    Window* createChild(std::unique_ptr<Window> window, const Style& style);
    /// The outermost creation parent stays.
    void popParent();

    /// Owns a window that is in no tree until it is taken back, or else until the manager's own end.
    void keepDetached(std::unique_ptr<Window> window);
    /// Null when no such window is kept.
    std::unique_ptr<Window> takeDetached(WindowId id);

    // Modals

    /// The Screen first, the top modal last. Never empty.
    const std::vector<std::unique_ptr<ModalWindow>>& modalStack() const;
    ModalWindow* screen() const { return modalStack().front().get(); }
    ModalWindow* topModal() const { return modalStack().back().get(); }
    /// The new modal has the focus and is the only creation parent.
    ModalWindow* pushModal(std::string name);
    /// Closes the topmost modal that has this name or id text, and all above it. Never closes the Screen.
    bool popModal(std::string_view nameOrId);
    /// Empties the top modal, so that another script can fill it.
    void clearModalChildren();
    /// Names the top modal after the script at `path`, when it was emptied and has had no script since.
    void setModalScript(std::string_view path);

    // Destruction

    /// Takes the window out of its tree now and destroys it at the next flush. Ignores null, a modal root and a window
    /// without a parent.
    void destroyWindow(Window* window);
    void destroyChildren(Window& window);
    /// Call it only when no window is on the call stack. Posts `kModalClosed` for each modal that it destroys.
    void flushDestroyed();
    std::size_t pendingDestroyCount() const;

    // Messages

    void postMessage(Message message);
    /// Posts `kPressAnyKey`, unless `keyMessageFilter` drops it.
    void postKeyMessage(std::string name);
    /// Delivers at once: to `messageFilter`, the watchers, the target and its ancestors up to their modal root, and the
    /// scripts, until one consumes it.
    void sendMessage(const Message& message);
    /// Delivers the queue, with what is posted meanwhile. Sets `pumpOverflow` when `kMaxMessagesPerPump` leaves some.
    void pumpMessages();
    void addWatcher(MessageWatcher watcher);

    // Input

    void handleInput(const InputEvent& event);
    WindowId focusId() const;
    /// The window that handled the last mouse move.
    WindowId hoverId() const;
    /// Calls `onFocusGained` even when the window had the focus. An id that is not alive clears the focus.
    void setFocus(WindowId id);
    /// Captured windows are offered every mouse event first, in the order of capture.
    void captureMouse(WindowId id);
    /// Safe in a window's destructor.
    void releaseMouse(WindowId id);
    bool isCaptured(WindowId id) const;
    /// Ends the hover and every capture, with `onMouseLeave` for each.
    void clearHover();
    /// The focus window's rectangle on the canvas, when it wants text input.
    std::optional<gfx::RectI> textInputRect() const;
    void dispatchForeground(bool foreground);

    // Time

    /// `clockMs` without the time for which the window's modal was covered.
    double windowClock(const Window& window) const;
    /// Replaces the window's timer and returns its serial, or 0 when the window is not alive. A plain timer fires at
    /// most once a tick. A catch-up timer makes up for the firings that it missed, unless it is over a second late.
    std::uint64_t addTimer(WindowId windowId, double intervalMs, bool catchUp);
    void removeTimer(WindowId windowId);
    /// Sets `clockMs` and fires the timers that are due.
    void tickTimers(double nowMs);
    void addTransition(Transition transition);
    void updateTransitions(double nowMs);

    // Popups

    /// Adds the popup to the top modal, fills it by running the Lua text `contents`, and places it at a point of the
    /// canvas. Returns its id, or 0 without a script sink.
    WindowId showPopup(std::unique_ptr<PopupWindow> popup, std::string_view contents, int x, int y,
                       const PopupPlacement& placement);
    /// Shows a plain popup that stays while the mouse is inside `keepOpen`, a rectangle of the canvas.
    WindowId openPopup(WindowId ownerId, const gfx::RectI& keepOpen, std::string_view contents, int x, int y);

    // Drawing

    void draw(gfx::Renderer& renderer);
    /// Draws a subtree, also one outside the modals, as a child of the window that `parentContext` belongs to.
    static void drawWindow(Window& window, const DrawContext& parentContext);

    // Services for widgets; each does without its hook or its cache

    std::shared_ptr<gfx::Texture> loadTexture(std::string_view name, std::string_view maskName = {}) const;
    std::shared_ptr<gfx::SpriteSheet> loadSheet(std::string_view name) const;
    void logError(const std::string& text) const;
    /// Called with each text that is drawn. Logs, once for each kind and name, that one draws the string table's
    /// marker of a missing text, so that a scripted run can tell that a screen shows one.
    void noteDrawnText(std::string_view kind, std::string_view name, std::string_view text);
    /// Does nothing for an empty name.
    void playSound(const std::string& sound, bool rollover) const;
    std::string mapSoundName(const std::string& name) const;

    // Dumps

    /// The modals, focus, queue, transitions and timers, for the diagnostics report.
    std::string dumpState() const;
    /// The window tree with its rectangles and sprites.
    std::string dumpWindows() const;

    /// Set before the first window is made.
    WindowOptions options;
    /// Not owned; each may be null.
    gfx::TextureCache* textures = nullptr;
    gfx::SpriteSheetCache* sheets = nullptr;
    gfx::text::FontCache* fonts = nullptr;
    ScriptSink* scriptSink = nullptr;

    /// For warnings that are given once in a run.
    OncePerKey reportedKeys;
    OpenWindows openWindows;
    double clockMs = 0;
    /// Set for good by `kQuitNow`.
    bool quitRequested = false;
    /// Cleared by its reader.
    bool pumpOverflow = false;

private:
    friend class CreationParentGuard;
    friend class Window;

    /// The members that do the work, one concern each; see ui/manager/.
    struct Members;

    std::unique_ptr<ModalWindow> takeTopModal();
    /// Gives it the focus, makes it the only creation parent, and lets its clock run.
    void activateTopModal();

    std::unique_ptr<Members> members_;
};

/// While it lives, new windows go into `parent`, which need not be in a tree. At its end it also drops the creation
/// parents that a failed script left behind.
class CreationParentGuard {
public:
    explicit CreationParentGuard(Window& parent);
    ~CreationParentGuard();
    CreationParentGuard(const CreationParentGuard&) = delete;
    CreationParentGuard& operator=(const CreationParentGuard&) = delete;

private:
    WindowManager& manager_;
    std::size_t depth_;
};

}  // namespace kestrel::ui
