/*
 * Changes and queries single windows by name: focus, position, alpha, labels, images, commands and
 * toggle states. A native first picks its window by one of three searches: through the whole
 * window manager, in the top modal, or below the parent that is being built. It then reads its
 * other arguments, mostly before testing whether the window was found, so that they are checked
 * either way. A window that isn't found usually means no effect, and queries answer with false or
 * a telling text.
 */
#include "script/native.h"
#include "script/natives/sub_registrars.h"
#include "script/window_argument.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"

// The natives that act on the window which their first argument names. Each has its own place to look for it, and the
// games rely on which one that is.
namespace kestrel::script {
namespace {

constexpr double kOpaque = 255;

// The widest of the searches: it asks the window manager itself, so the window needn't be in the
// top modal.
ui::Window* inAnyModal(const NativeCall& call) {
    return call.context().windows.findByName(call.string(1));
}

// Looks below the window under construction, so the result depends on when in the building the
// script calls. The same name can lead to another window later.
ui::Window* inCreationParent(const NativeCall& call) {
    return call.context().windows.currentParent()->findByName(call.string(1));
}

int enableWindow(NativeCall& call) {
    ui::Window* window = inAnyModal(call);
    ui::enableWindow(window, call.boolean(2));
    // Tells the script whether the window was found, not whether its state changed.
    return call.results(window != nullptr);
}

int destroyWindow(NativeCall& call) {
    call.context().windows.destroyWindow(inCreationParent(call));
    return 0;
}

int realSetFocus(NativeCall& call) {
    const ui::Window* window = inCreationParent(call);
    // A name that isn't found sets the focus to `kNoWindow` and so doesn't leave it where it was.
    call.context().windows.setFocus(window ? window->id : ui::kNoWindow);
    return 0;
}

int setCommand(NativeCall& call) {
    auto* button = inTopModal<ui::ButtonWindow>(call);
    LuaRef command = call.functionOrTable(2);
    // An empty reference is not passed on, so a wrong second argument leaves the button's old
    // command in place.
    if (button && command) button->setCommand(std::move(command));
    return 0;
}

int getButtonToggleState(NativeCall& call) {
    const auto* button = inTopModal<ui::ButtonWindow>(call);
    // A missing button, or a window of another type, reads as not toggled.
    return call.results(button && button->toggleState());
}

int setButtonToggleState(NativeCall& call) {
    auto* button = inTopModal<ui::ButtonWindow>(call);
    const bool on = call.boolean(2);
    if (button) button->setToggleState(on);
    return 0;
}

int registerHotkey(NativeCall& call) {
    const std::string key = call.string(1);
    std::string buttonName = call.string(2);
    // The hotkey is kept by the top modal at the time of the call, and the button is stored by
    // name, so it needn't exist yet. An empty key registers nothing.
    if (!key.empty()) call.context().windows.topModal()->registerHotkey(key, std::move(buttonName));
    return 0;
}

int stripKeyFromLabel(NativeCall& call) {
    std::string text = call.string(1);
    const std::size_t mark = text.find('&');
    if (mark == std::string::npos) return call.results(text, "");
    // Erasing the mark moves the hotkey letter to the mark's place: "Save &As" has it at 5 and
    // gives "Save As" and "A". With the mark last, as in "Quit&", the position equals the new
    // length, which `substr` allows, and the key is "". Further marks stay in the text.
    text.erase(mark, 1);
    return call.results(text, text.substr(mark, 1));
}

int setPosition(NativeCall& call) {
    ui::Window* window = inTopModal(call);
    const double x = call.number(2);
    const double y = call.number(3);
    // Goes through the window's own method with fractions kept, unlike `setWindowPos`, which
    // writes whole numbers straight into the rectangle.
    if (window) window->setPosition(x, y);
    return 0;
}

int setWindowPos(NativeCall& call) {
    ui::Window* window = inAnyModal(call);
    const int x = call.integer(2);
    const int y = call.integer(3);
    if (!window) return 0;
    window->rect.x = x;
    window->rect.y = y;
    return 0;
}

int setAlpha(NativeCall& call) {
    ui::Window* window = inAnyModal(call);
    const double alpha = call.number(2);
    // Scripts count alpha from 0 to 255 and windows from 0 to 1, so 51 becomes 0.2. It is applied
    // to the whole tree below the window.
    if (window) window->setAlphaTree(static_cast<float>(alpha / kOpaque));
    return 0;
}

int imageLoaded(NativeCall& call) {
    const ui::Window* window = inTopModal(call);
    return call.results(window && window->isLoaded());
}

int setBitmap(NativeCall& call) {
    auto* bitmap = inTopModal<ui::BitmapWindow>(call);
    const std::string image = call.string(2);
    const double scale = call.number(3);
    if (bitmap) bitmap->setImage(image, scale);
    return 0;
}

int getLabel(NativeCall& call) {
    const ui::Window* window = inTopModal(call);
    // Failure is told in the label text itself: for the name "score" the script gets
    // "score_is_not_found". Games may compare with these texts, so their wording has to stay.
    if (!window) return call.results(call.string(1) + "_is_not_found");
    if (!window->hasLabel()) return call.results(call.string(1) + "_is_not_a_TText_window_or_TButton");
    return call.results(window->label());
}

int setLabel(NativeCall& call) {
    ui::Window* window = inTopModal(call);
    ui::setWindowLabel(window, call.string(2));
    return 0;
}

constexpr Native kWindowStateNatives[] = {
    {"EnableWindow", enableWindow},
    {"DestroyWindow", destroyWindow},
    {"RealSetFocus", realSetFocus},
    {"SetCommand", setCommand},
    {"GetButtonToggleState", getButtonToggleState},
    {"SetButtonToggleState", setButtonToggleState},
    {"_RegisterHotkey", registerHotkey},
    {"StripKeyFromLabel", stripKeyFromLabel},
    {"SetPosition", setPosition},
    {"SetWindowPos", setWindowPos},
    {"SetAlpha", setAlpha},
    {"ImageLoaded", imageLoaded},
    {"_SetBitmap", setBitmap},
    {"GetLabel", getLabel},
    {"SetLabel", setLabel},
};

}  // namespace

void registerWindowStateNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kWindowStateNatives);
}

}  // namespace kestrel::script
