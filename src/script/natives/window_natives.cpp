/*
 * Lets scripts build windows, stack modals, and make and post messages. Building works on the
 * window manager's current parent: `genericCreate` adds a child made from a table, `postCreate`
 * finishes the current parent, and `popWindow` leaves it, so scripts have to call them in matching
 * order. Messages are made as Lua values first and posted by a separate call. Most natives are
 * thin steps over the window manager, which holds the state between calls.
 */
#include "base/numbers.h"
#include "script/lua_style.h"
#include "script/message_userdata.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "script/natives/sub_registrars.h"
#include "ui/placeholder_window.h"
#include "ui/widgets/layered_window.h"
#include "ui/window_manager.h"

// Building windows, the modal stack and messages.
namespace kestrel::script {
namespace {

void reportMissingType(ScriptContext& context, const ui::Window& window) {
    // A placeholder stands in for a type without a class of its own. The plain type "Window" is
    // exempt, as a placeholder is all it needs.
    if (!dynamic_cast<const ui::PlaceholderWindow*>(&window) || window.typeName() == "Window") return;
    const std::string type(window.typeName());
    context.logOnce("window-type:" + type, "[unimplemented-type] " + type);
}

int genericCreate(NativeCall& call) {
    // A nil description creates nothing and leaves the dialog size globals alone.
    if (call.table(1).isNil()) return 0;
    ScriptContext& context = call.context();
    const LuaStyle style(call.lua(), 1, &context.lua);
    // Without a "typename" the manager is asked for the empty type name. The result is
    // dereferenced below, so it must be a window in that case too.
    std::unique_ptr<ui::Window> window = context.windows.createWindow(style.string("typename").value_or(""));
    // Has to come before the next step, which moves the window out of this pointer.
    reportMissingType(context, *window);
    // The rectangle is copied after the child was created with its style, so the two globals tell
    // the script the size that came out of that.
    const gfx::RectI rect = context.windows.createChild(std::move(window), style)->rect;
    context.setGlobal("gDialogWidth", rect.w);
    context.setGlobal("gDialogHeight", rect.h);
    return 0;
}

int postCreate(NativeCall& call) {
    const bool described = call.table(1).isTable();
    call.string(2);  // The type name is only checked.
    ScriptContext& context = call.context();
    // The children have been added by now, so the parent can do what depends on them. Without a
    // table this step is left out, though both arguments are still checked.
    if (described) context.windows.currentParent()->postChildrenInit(LuaStyle(call.lua(), 1, &context.lua));
    return 0;
}

int popWindow(NativeCall& call) {
    call.context().windows.popParent();
    return 0;
}

int setWindowName(NativeCall& call) {
    call.context().windows.currentParent()->name = call.string(1);
    return 0;
}

int doFitToChildren(NativeCall& call) {
    call.context().windows.currentParent()->fitToChildren();
    return 0;
}

int doSelectLayer(NativeCall& call) {
    const int layer = call.integer(1);
    if (auto* window = dynamic_cast<ui::LayeredWindow*>(call.context().windows.currentParent())) {
        // A current parent that has no layers is left alone, without a log line.
        window->selectLayer(layer);
    }
    return 0;
}

int fillWindow(NativeCall& call) {
    // Read with `toText` and not `call.string`, so a missing name or path simply ends the call.
    const std::optional<std::string> name = toText(call.lua(), 1);
    const std::optional<std::string> path = toText(call.lua(), 2);
    if (!name || !path) return 0;
    if (ui::Window* window = call.context().windows.findByName(*name)) {
        // Replaces the window's children by what the script at this path builds; the context
        // destroys the old ones first.
        call.context().fillWindow(call.lua(), *window, *path);
    }
    return 0;
}

int pushModal(NativeCall& call) {
    // The script gets the new modal's id as text, in the same format that `createCloseMessage`
    // puts in its message.
    return call.results(ui::formatWindowId(call.context().windows.pushModal(call.string(1))->id));
}

int doPopModal(NativeCall& call) {
    call.context().windows.popModal(call.string(1));
    return 0;
}

int getWindowDepth(NativeCall& call) {
    return call.results(call.context().windows.modalStack().size());
}

int clearModalChildren(NativeCall& call) {
    call.context().windows.clearModalChildren();
    return 0;
}

int createNamedMessage(NativeCall& call) {
    lua_State* L = call.lua();
    // A missing or non-numeric type becomes 0 and a missing name becomes "", so the script gets a
    // message in every case. The returned 1 tells Lua that one result is on the stack.
    pushMessage(L, {saturate(toNumber(L, 1).value_or(0)), toText(L, 2).value_or("")});
    return 1;
}

int createCloseMessage(NativeCall& call) {
    // The id is taken now, so the message goes on naming this window after the current parent has
    // changed.
    pushMessage(call.lua(), {ui::kCloseWindow, ui::formatWindowId(call.context().windows.currentParent()->id)});
    return 1;
}

/// Null, and reported, when the first argument is anything else.
const ui::Message* messageArgument(const NativeCall& call) {
    // The caller doesn't own the message, and uses it just within the same call.
    if (const ui::Message* message = toMessage(call.lua(), 1)) return message;
    const std::string native(call.name());
    // The key holds the native's name, so a bad argument is reported once for `PostMessage` and
    // once for `PostMessageToParent`, however often it happens.
    call.context().logOnce(native + "#msg",
                           "[lua-arg] " + native + " arg 1: expected a message, got " + call.typeName(1));
    return nullptr;
}

int postMessage(NativeCall& call) {
    if (const ui::Message* message = messageArgument(call)) call.context().windows.postMessage(*message);
    return 0;
}

int postMessageToParent(NativeCall& call) {
    const ui::Message* message = messageArgument(call);
    if (!message) return 0;
    ui::WindowManager& windows = call.context().windows;
    // The target is the parent of the top modal, whoever the current creation parent is. Without
    // such a parent the message goes out with `kNoWindow`.
    const ui::Window* below = windows.topModal()->parent;
    // A new message is built with the same type and name, so the script's own message keeps its
    // target and can be posted again.
    windows.postMessage({message->type, message->name, below ? below->id : ui::kNoWindow});
    return 0;
}

// "UpdateWindow" is bound to `doNothing`, so scripts that call it find a function and carry on.
constexpr Native kWindowNatives[] = {
    {"GenericCreate", genericCreate},
    {"PostCreate", postCreate},
    {"PopWindow", popWindow},
    {"SetWindowName", setWindowName},
    {"PushModal", pushModal},
    {"DoPopModal", doPopModal},
    {"GetWindowDepth", getWindowDepth},
    {"ClearModalChildren", clearModalChildren},
    {"DoFitToChildren", doFitToChildren},
    {"UpdateWindow", doNothing},
    {"DoSelectLayer", doSelectLayer},
    {"FillWindow", fillWindow},
    {"CreateNamedMessage", createNamedMessage},
    {"CreateCloseMessage", createCloseMessage},
    {"PostMessage", postMessage},
    {"PostMessageToParent", postMessageToParent},
};

}  // namespace

// Registers the natives of two further files too, so the script host needs one call for all that
// concerns windows.
void registerWindowNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kWindowNatives);
    registerWindowStateNatives(L, context);
    registerTransitionNative(L, context);
}

}  // namespace kestrel::script
