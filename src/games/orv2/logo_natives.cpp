/*
 * Lets scripts drive an open logo editor. A native reads its arguments first, then asks editorFor
 * for the window and passes the values on; without an editor it leaves a warning and changes
 * nothing. The table near the end binds script names to these functions, and the registration at
 * the bottom hands over that table together with a factory for the editor window.
 */
#include "base/numbers.h"
#include "base/random.h"
#include "games/orv2/logo_editor.h"
#include "games/orv2/registrars.h"
#include "script/native.h"
#include "ui/window_manager.h"

// The natives of the logo editor. Each acts on the first editor from the top modal down.
namespace kestrel::script {
namespace {

using game::orv2::LogoEditor;

// Null when no editor is open, so callers test the result. The warning's key includes the native's
// name, so SetLogoText and ToggleBold are reported separately, while repeated calls of one native
// share a key.
LogoEditor* editorFor(NativeCall& call) {
    ScriptContext& context = call.context();
    LogoEditor* editor = LogoEditor::find(context.windows);
    if (!editor) {
        const std::string name(call.name());
        context.logOnce("logo-no-editor-" + name, "[native-warning] " + name + ": there is no LogoEditor");
    }
    return editor;
}

int setLogoText(NativeCall& call) {
    std::string text = call.string(1);
    if (LogoEditor* editor = editorFor(call)) editor->setText(std::move(text));
    return 0;
}

// The one native here that gives a value back: the design as Lua text, or a null result when there
// is no editor.
int getLogoString(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) return call.results(game::orv2::logoToString(editor->spec()));
    return call.results(nullptr);
}

// The choices come from the script context's random source, not from a generator of the editor's
// own.
int randomizeLogo(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) editor->randomize(call.context().random.choices());
    return 0;
}

int setTextPosition(NativeCall& call) {
    const auto x = static_cast<float>(call.number(1));
    const auto y = static_cast<float>(call.number(2));
    if (LogoEditor* editor = editorFor(call)) editor->setTextPosition(x, y);
    return 0;
}

int setGraphicPosition(NativeCall& call) {
    const auto x = static_cast<float>(call.number(1));
    const auto y = static_cast<float>(call.number(2));
    if (LogoEditor* editor = editorFor(call)) editor->setGraphicPosition(x, y);
    return 0;
}

int setTextColor(NativeCall& call) {
    const int r = call.integer(1);
    const int g = call.integer(2);
    const int b = call.integer(3);
    // The alpha that the scripts pass is checked and not used.
    if (call.has(4)) call.number(4);
    if (LogoEditor* editor = editorFor(call)) editor->setTextColor(r, g, b);
    return 0;
}

int toggleBold(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) editor->toggleBold();
    return 0;
}

int toggleItalic(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) editor->toggleItalic();
    return 0;
}

int toggleOutline(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) editor->toggleOutline();
    return 0;
}

// The alignment is a template argument because the table needs functions that take only the call.
// The values 4, 5 and 6 are those of LogoSpec::textAlign.
template <int kAlign>
int justify(NativeCall& call) {
    if (LogoEditor* editor = editorFor(call)) editor->setAlign(kAlign);
    return 0;
}

constexpr Native kLogoNatives[] = {
    {"SetLogoText", setLogoText},
    {"GetLogoString", getLogoString},
    {"RandomizeLogo", randomizeLogo},
    {"SetTextPosition", setTextPosition},
    {"SetGraphicPosition", setGraphicPosition},
    {"SetTextColor", setTextColor},
    {"ToggleBold", toggleBold},
    {"ToggleItalic", toggleItalic},
    {"ToggleOutline", toggleOutline},
    {"SetLeftJustify", justify<4>},
    {"SetCenterJustify", justify<5>},
    {"SetRightJustify", justify<6>},
};

}  // namespace

void registerOrv2LogoNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kLogoNatives);
    // The factory captures nothing and builds the editor for whichever manager calls it.
    context.windows.registerWindowType(
        "LogoEditor", [](ui::WindowManager& manager) { return std::make_unique<LogoEditor>(manager); });
}

}  // namespace kestrel::script
