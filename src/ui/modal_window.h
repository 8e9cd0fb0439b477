#pragma once

#include <map>

#include "ui/window.h"

namespace kestrel::ui {

/// The root of one screen or dialog, made by `WindowManager::pushModal`. Only the top one gets input.
class ModalWindow : public Window {
public:
    explicit ModalWindow(WindowManager& owner);

    std::string_view typeName() const override;
    void postChildrenInit(const Style& style) override;
    bool handleMessage(const Message& message) override;
    bool onKeyDown(const KeyPress& key) override;
    bool onDialogKey(const KeyPress& key) override;
    std::string describe() const override;

    /// An empty `buttonName` removes the key's binding.
    void registerHotkey(std::string_view key, std::string buttonName);

    /// The modal's clock stands still while another modal covers it. `nowMs` is the manager's clock.
    void pauseClock(double nowMs);
    void resumeClock(double nowMs);
    bool isClockPaused() const { return pauseStartMs_ >= 0; }
    double clock(double nowMs) const { return (isClockPaused() ? pauseStartMs_ : nowMs) - pausedMs_; }

    /// The modal was emptied, and the next script that runs gives it its `scriptName`.
    bool awaitingScript = false;
    /// Counted by the script host while this modal is on top.
    int luaErrors = 0;
    std::string scriptName;
    /// The game window that wants the focus in this modal. With `WindowOptions::offerToFocusChild` it is offered the
    /// messages that nothing in the modal handled.
    WindowId focusChildId = kNoWindow;

private:
    static constexpr double kRunning = -1;

    double pausedMs_ = 0;
    double pauseStartMs_ = kRunning;
    /// Button names by normalised key.
    std::map<std::string, std::string> hotkeys_;
};

/// The bottom modal root, which lasts for the whole run.
class Screen final : public ModalWindow {
public:
    explicit Screen(WindowManager& owner);

    std::string_view typeName() const override;
};

/// Makes `window` the focus child of the nearest modal root above it, if there is one.
void claimModalFocus(Window& window);

/// Takes the focus back for `window` when it is its modal's focus child, the modal is on top, and the modal itself
/// holds the focus, as it does after a dialog above it closed. Windows call it from a timer.
void reclaimModalFocus(Window& window);

}  // namespace kestrel::ui
