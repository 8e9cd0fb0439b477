/*
 * Gives a modal root its keyboard handling, its pausable clock and its memory of which inner
 * window wants the focus. Hot keys are stored as button names and looked up in the tree at each
 * press, while Enter and Escape search the visible buttons afresh, so no button pointer outlives
 * the key that needed it. The two free functions at the end work from the other side: a window
 * claims its modal's focus and later takes it back.
 */
#include "ui/modal_window.h"

#include "ui/dialog_button.h"
#include "ui/keys.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::ui {
namespace {

// Starts at the parent, so a modal root passed in is not its own answer.
ModalWindow* modalAbove(Window& window) {
    return window.parent ? window.parent->modalRoot() : nullptr;
}

/// The buttons that Enter and Escape activate.
struct DialogButtons {
    DialogButton* enter = nullptr;
    DialogButton* escape = nullptr;
};

DialogButton* asShownButton(Window& window) {
    auto* button = dynamic_cast<DialogButton*>(&window);
    return button && window.isVisibleInModal() ? button : nullptr;
}

// The button must have a parent. The cast crosses from the button interface to the window that
// implements it, and the result is null when no other visible button shares that parent.
DialogButton* firstOtherButtonBeside(DialogButton& button) {
    const auto& window = dynamic_cast<Window&>(button);
    for (const auto& sibling : window.parent->children) {
        DialogButton* other = asShownButton(*sibling);
        if (other && other != &button) return other;
    }
    return nullptr;
}

/// A default button labelled "cancel" is taken for the cancel button, and the default passes to the button beside it.
void applyCancelByLabel(DialogButtons& buttons) {
    if (!buttons.enter || buttons.enter->labelText() != "cancel") return;
    // An explicit cancel button keeps Escape; only the default moves on. With a default "cancel"
    // beside "ok" and no cancel button, Escape gets "cancel" and Enter gets "ok".
    if (!buttons.escape) buttons.escape = buttons.enter;
    buttons.enter = firstOtherButtonBeside(*buttons.enter);
}

DialogButtons findDialogButtons(ModalWindow& modal) {
    DialogButtons buttons;
    // Until both roles are filled, a later button replaces an earlier one in the same role.
    // Visiting default A, default B, cancel C gives Enter to B, but C, A, B stops at A.
    walkTree(modal, [&](Window& window) {
        if (DialogButton* button = asShownButton(window)) {
            if (button->isDefault()) buttons.enter = button;
            if (button->isCancel()) buttons.escape = button;
        }
        return buttons.enter && buttons.escape ? Walk::kStop : Walk::kContinue;
    });
    if (modal.manager.options.cancelByLabel) applyCancelByLabel(buttons);
    return buttons;
}

}  // namespace

ModalWindow::ModalWindow(WindowManager& owner) : Window(owner) {
    flags |= kWindowModalRoot | kWindowFocusable;
}

std::string_view ModalWindow::typeName() const {
    return "Modal";
}

void ModalWindow::postChildrenInit(const Style& style) {
    fitToChildren();
    // Comes after the fit, so that geometry from the style is what stands where both set a value.
    applyStyleGeometry(style);
}

bool ModalWindow::handleMessage(const Message& message) {
    if (message.type != kCloseWindow) return false;
    manager.popModal(message.name);
    return true;
}

void ModalWindow::registerHotkey(std::string_view key, std::string buttonName) {
    if (buttonName.empty()) {
        // Keys are normalised here just as in onKeyDown; the two must agree or a binding is never
        // found.
        hotkeys_.erase(normalizeHotkey(key));
    } else {
        hotkeys_.insert_or_assign(normalizeHotkey(key), std::move(buttonName));
    }
}

bool ModalWindow::onKeyDown(const KeyPress& key) {
    // The two spellings of the key are tried in turn, and the first one that is bound wins. A
    // bound key counts as handled even when its button is missing.
    auto binding = hotkeys_.find(normalizeHotkey(keyText(key, true)));
    if (binding == hotkeys_.end()) binding = hotkeys_.find(normalizeHotkey(keyText(key, false)));
    if (binding == hotkeys_.end()) return false;

    // The games count on hidden buttons answering their hot keys.
    if (auto* button = findAs<DialogButton>(*this, binding->second)) {
        button->pressByHotkey();
    } else {
        manager.logError("ERROR: Hot key button not found. Button:'" + binding->second + "'");
    }
    return true;
}

bool ModalWindow::onDialogKey(const KeyPress& key) {
    const char code = dialogKeyCode(key);
    if (code != kKeyEnter && code != kKeyEscape) return false;

    const DialogButtons buttons = findDialogButtons(*this);
    DialogButton* button = code == kKeyEnter ? buttons.enter : buttons.escape;
    const bool buttonDestroyed = button && button->activate();
    // Sent even when no button was found. After a destroyed button nothing more is touched, since
    // this modal may be gone too. The focus is read after the activation, so a change made by it
    // counts.
    if (!buttonDestroyed) manager.sendMessage({kDefaultAction, "", manager.focusId()});
    return true;
}

std::string ModalWindow::describe() const {
    return scriptName.empty() ? std::string() : " script=\"" + scriptName + '"';
}

void ModalWindow::pauseClock(double nowMs) {
    // A second pause keeps the first start time. Paused at 1000 and resumed at 1500, the clock
    // stands at 1000 meanwhile and reads 1500 at time 2000.
    if (!isClockPaused()) pauseStartMs_ = nowMs;
}

void ModalWindow::resumeClock(double nowMs) {
    if (!isClockPaused()) return;
    pausedMs_ += nowMs - pauseStartMs_;
    pauseStartMs_ = kRunning;
}

Screen::Screen(WindowManager& owner) : ModalWindow(owner) {
    rect = gfx::kCanvasRect;
}

std::string_view Screen::typeName() const {
    return "Screen";
}

void claimModalFocus(Window& window) {
    if (ModalWindow* modal = modalAbove(window)) modal->focusChildId = window.id;
}

void reclaimModalFocus(Window& window) {
    const ModalWindow* modal = modalAbove(window);
    WindowManager& manager = window.manager;
    if (!modal || modal->focusChildId != window.id || modal != manager.topModal()) return;
    // Focus that has already gone to some other window is left there.
    if (manager.focusId() == modal->id) manager.setFocus(window.id);
}

}  // namespace kestrel::ui
