/*
 * Turns mouse events and hotkeys into clicks, and shows a button's state by choosing which layer
 * of child images is visible. The mouse handlers move the state between normal, pressed and
 * hovered, taking the manager's mouse capture on the way in and releasing it on the way out. A
 * release over a pressed button runs the click, which plays a sound, runs the script command,
 * posts messages and last changes the toggle. The command may destroy the button, so activation
 * reports this and the steps after it depend on the answer.
 */
#include "ui/widgets/button_window.h"

#include <algorithm>

#include "base/format.h"
#include "gfx/texture_cache.h"
#include "ui/hit_mask.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr int kLayerCount = 4;
constexpr int kPushImageCount = 3;
constexpr int kKindMask = 0xF;

/// By state. A pressed toggle shows the look that it will have after the click.
constexpr int kLayersWhileOff[] = {0, 1, 2};
// Indexed by State: an "on" button shows layer 1 at rest, 0 while pressed and 3 while hovered.
// Push buttons use the other table, so they need just three images.
constexpr int kLayersWhileOn[] = {1, 0, 3};

constexpr const char* kKindNames[] = {"push", "toggle", "radio"};

// The low four bits of "type" choose the kind, and whatever is neither toggle nor radio becomes
// push: 0x12 gives radio, 5 gives push. The result is therefore a valid index into kKindNames.
ButtonWindow::Kind readKind(const Style& style) {
    const auto kind = static_cast<ButtonWindow::Kind>(readInt(style, "type") & kKindMask);
    return kind == ButtonWindow::Kind::kToggle || kind == ButtonWindow::Kind::kRadio ? kind : ButtonWindow::Kind::kPush;
}

// Serves const and mutable buttons alike. The button itself is ruled out as a match: it answers
// true to hasLabel(), so label() would call itself without end.
template <class Button>
auto* findLabelWindow(Button& button) {
    auto* found = button.findDescendant("label");
    return found && found != &button && found->hasLabel() ? found : nullptr;
}

}  // namespace

ButtonWindow::ButtonWindow(WindowManager& owner) : LayeredWindow(owner, kLayerCount) {}

// The kind has to be read before the images, because it limits how many are taken. The switch to
// kAllLayers comes after them, so that children added from then on, such as the label, show in
// every look.
void ButtonWindow::init(const Style& style) {
    readBehaviour(style);
    const std::string mask = style.string("mask").value_or("");
    if (!mask.empty() && manager.textures) hitMask_ = manager.textures->loadHitMask(mask);
    addImages(style);
    Window::init(style);
    fitToChildren();
    if (auto command = style.function("command")) command_ = std::move(*command);
    selectLayer(kAllLayers);
}

void ButtonWindow::readBehaviour(const Style& style) {
    kind_ = readKind(style);
    clickSound_ = style.string("sound").value_or("");
    rolloverSound_ = style.string("rolloversound").value_or("");
    sendToParent_ = style.boolean("sendToParent").value_or(false);
    beginGroup_ = style.boolean("beginGroup").value_or(false);
    close_ = style.boolean("close").value_or(false);
    default_ = style.boolean("default").value_or(false);
    cancel_ = style.boolean("cancel").value_or(false);
    labelText_ = style.string("label").value_or("");
    on_ = style.boolean("on").value_or(false);
}

// Image n goes into layer n. An empty entry reuses the latest image before it: "a", "", "c" shows
// a in layers 0 and 1 and c in layer 2. An empty entry with no image before it leaves its layer
// bare.
void ButtonWindow::addImages(const Style& style) {
    const double scale = style.number("scale").value_or(1);
    const bool flipHorizontal = style.boolean("hflip").value_or(false);
    const bool flipVertical = style.boolean("vflip").value_or(false);
    const auto images = style.strings("graphics", kind_ == Kind::kPush ? kPushImageCount : kLayerCount);
    if (!images) return;

    BitmapWindow* latest = nullptr;
    for (int layer = 0; layer < std::ssize(*images); ++layer) {
        const std::string& image = (*images)[layer];
        if (image.empty()) {
            if (latest) shareWithLayer(*latest, layer);
            continue;
        }
        // A new child joins the current layer, so the layer is selected before the child is made.
        selectLayer(layer);
        latest = emplaceChild<BitmapWindow>();
        latest->name = format("image%d", layer);
        latest->setImage(image, scale);
        latest->setFlips(flipHorizontal, flipVertical);
    }
}

// Ends the all-layers mode that init() left on. The current layer is still kAllLayers here, so
// selecting the normal look is a real change and sets the visibility of the children.
void ButtonWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    setState(State::kNormal);
}

const std::string& ButtonWindow::label() const {
    const Window* text = findLabelWindow(*this);
    return text ? text->label() : Window::label();
}

// Without a label descendant the text is dropped, while label() falls back to the window's own.
void ButtonWindow::setLabel(std::string text) {
    if (Window* window = findLabelWindow(*this)) window->setLabel(std::move(text));
}

std::string ButtonWindow::labelForDump() const {
    const Window* text = findLabelWindow(*this);
    return text ? text->labelForDump() : std::string();
}

void ButtonWindow::updateLayer() {
    const auto& layers = kind_ != Kind::kPush && on_ ? kLayersWhileOn : kLayersWhileOff;
    selectLayer(layers[static_cast<int>(state_)]);
}

void ButtonWindow::setState(State state) {
    state_ = state;
    updateLayer();
}

void ButtonWindow::resetState() {
    manager.releaseMouse(id);
    setState(State::kNormal);
}

// Clearing the group calls this again with false for the other buttons. A call with false clears
// nothing further, so the recursion stops there.
void ButtonWindow::setToggleState(bool on) {
    on_ = on;
    if (on && kind_ == Kind::kRadio) clearRadioGroup();
    updateLayer();
}

void ButtonWindow::clearRadioGroup() {
    if (!parent) return;
    const auto& siblings = parent->children;
    const auto beginsGroup = [](const std::unique_ptr<Window>& sibling) {
        const auto* button = dynamic_cast<const ButtonWindow*>(sibling.get());
        return button && button->beginGroup_;
    };

    // The newest sibling comes first, so the button that begins a group is its last in this list.
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Window>::get);
    const auto last = std::find_if(self, siblings.end(), beginsGroup);
    if (last == siblings.end()) return;
    // Searches backwards from the neighbour before this button; base() then points just after the
    // starter found. With siblings d, c*, b, a*, where a star marks beginGroup, a click on b gives
    // first = b and last = a, so c and d keep their state.
    const auto first = std::find_if(std::make_reverse_iterator(self), siblings.rend(), beginsGroup).base();

    for (auto sibling = first; sibling <= last; ++sibling) {
        auto* button = dynamic_cast<ButtonWindow*>(sibling->get());
        if (button && button != this && button->on_) button->setToggleState(false);
    }
}

bool ButtonWindow::hitTest(int x, int y) const {
    if (!localRect().contains(x, y)) return false;
    if (!hitMask_) return true;
    // Tests the middle of the pixel: (3, 7) becomes (3.5, 7.5).
    const gfx::PointF centre = gfx::toPointF(x, y) + gfx::PointF{0.5F, 0.5F};
    return maskHitTest(*hitMask_, centre.x, centre.y, static_cast<float>(rect.w), static_cast<float>(rect.h));
}

// A miss while the button holds the mouse ends the hover and refuses the press. A miss without
// capture is still taken, but the button goes straight back to normal and releases the mouse.
bool ButtonWindow::onMouseDown(int x, int y) {
    const bool hit = hitTest(x, y);
    if (!hit && manager.isCaptured(id)) {
        onMouseLeave();
        return false;
    }
    manager.captureMouse(id);
    setState(State::kPressed);
    if (!hit) onMouseLeave();
    return true;
}

// Leaving the button also drops a press, so coming back with the mouse button still down gives the
// hovered state, and a release then does not click. The sound belongs to the step out of normal,
// so moves within the button are silent.
bool ButtonWindow::onMouseMove(int x, int y) {
    if (!hitTest(x, y)) {
        onMouseLeave();
        return false;
    }
    if (state_ == State::kNormal) {
        setState(State::kHovered);
        playSound(rolloverSound_, true);
        manager.captureMouse(id);
    }
    return true;
}

void ButtonWindow::onMouseLeave() {
    manager.releaseMouse(id);
    if (state_ != State::kNormal) setState(State::kNormal);
}

bool ButtonWindow::onMouseUp(int x, int y) {
    // setState() below overwrites the state, and the old one decides whether this release
    // completes a click.
    const State before = state_;
    const bool hit = hitTest(x, y);
    if (before != State::kPressed && !hit && manager.isCaptured(id)) {
        onMouseLeave();
        return false;
    }
    manager.releaseMouse(id);
    setState(hit ? State::kHovered : State::kNormal);
    if (hit && state_ != before) playSound(rolloverSound_, true);
    // Comes last because the command may destroy the button or open a modal, and click() may then
    // change the state again.
    if (hit && before == State::kPressed) click();
    return true;
}

void ButtonWindow::click() {
    playSound(clickSound_, false);
    const bool destroyed = activate();
    // The command has run by now, so it saw the old toggle state. A toggle flips, while a radio
    // button that is already on stays on.
    if (!destroyed && kind_ != Kind::kPush) setToggleState(kind_ == Kind::kRadio || !on_);
    // Under a new modal no move will come to end the hovered look.
    if (destroyed || modalRoot() != manager.topModal()) onMouseLeave();
}

bool ButtonWindow::activate() {
    ScriptSink* const scripts = manager.scriptSink;
    // The return value is set before the command runs, so the command finds this button's name in
    // it and can replace it.
    if (const ModalWindow* modal = modalRoot(); modal && close_) {
        manager.postMessage({kCloseWindow, formatWindowId(modal->id), modal->id});
        if (scripts) scripts->setGlobalString("gReturnValue", name);
    }

    // The command may detach this button or change the modals, so the target is chosen before it runs.
    const WindowId target = pressTarget();
    if (scripts && !command_.empty()) {
        const Message message{kCommandOnly, "LuaAction:" + name, kNoWindow};
        scripts->deliver(&message, &command_);
    }

    // The object outlives its removal until the next flush, so its members can still be read; the
    // lookup by id tells whether the command destroyed it.
    const bool alive = manager.findWindow(id) != nullptr;
    // A destroyed button still reports its press when sendToParent is set, using the target chosen
    // earlier.
    if (alive || sendToParent_) manager.postMessage({kButtonPress, name, target});
    return !alive;
}

// Needs a top modal to exist. With sendToParent the press goes to the window that holds the top
// modal; if there is none, it goes to the button's own parent like any other press.
WindowId ButtonWindow::pressTarget() const {
    if (const Window* modalBelow = manager.topModal()->parent; modalBelow && sendToParent_) return modalBelow->id;
    return parent ? parent->id : kNoWindow;
}

void ButtonWindow::playSound(const std::string& sound, bool isRollover) const {
    if (isVisibleInModal()) manager.playSound(sound, isRollover);
}

std::string ButtonWindow::describe() const {
    std::string text = format(" type=%s state=%d layer=%d", kKindNames[static_cast<int>(kind_)],
                              static_cast<int>(state_), currentLayer());
    if (kind_ != Kind::kPush) text += on_ ? " on" : " off";
    if (close_) text += " close";
    if (!command_.empty()) text += " command";
    if (hitMask_) text += " mask";
    return text;
}

void enableWindow(Window* window, bool shown) {
    if (window) window->setVisible(shown);
    // The cast of a null window gives null, so null passes through both steps without effect.
    if (auto* button = dynamic_cast<ButtonWindow*>(window)) button->resetState();
}

}  // namespace kestrel::ui
