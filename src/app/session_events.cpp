
/*
 * Sorts what the window reports. Input is logged, then close requests, shortcut keys, badge
 * clicks, display changes and focus changes are acted on here, and the rest becomes a
 * ui::InputEvent for the window manager. A close request goes through the game's own quit call
 * while its main script is alive; one that arrives during a travel waits in quitPending_ until
 * frame() delivers it. The switcher and a test script's switch both end in restartWithPick(),
 * which stops this run with options_ naming the next game.
 */
#include "app/diagnostics.h"
#include "app/library/game_finder.h"
#include "app/session.h"
#include "app/test_runner.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "platform/sdl_renderer.h"
#include "platform/window_event.h"
#include "script/script_host.h"
#include "ui/input_event.h"
#include "ui/window_manager.h"

namespace kestrel::app {
namespace {

using platform::WindowEvent;
using Kind = platform::WindowEventKind;

void traceInput(const WindowEvent& event) {
    const char* where = event.inside ? "" : " (outside)";
    switch (event.kind) {
        case Kind::MouseMove: return logInput(true, "[input] mouse-move %g %g%s\n", event.x, event.y, where);
        case Kind::MouseDown:
        case Kind::MouseUp:
            return logInput(false, "[input] mouse-%s %g %g button %d%s\n", event.kind == Kind::MouseUp ? "up" : "down",
                            event.x, event.y, event.button, where);
        case Kind::Key: return logInput(false, "[input] key %s\n", event.text.c_str());
        case Kind::Text: return logInput(false, "[input] text \"%s\"\n", event.text.c_str());
        default: return;
    }
}

// Gives nothing for kinds that are not input, which forwardInput() then drops. Mouse events keep
// their `inside` flag, so a move off the canvas is still passed on.
std::optional<ui::InputEvent> toInputEvent(const WindowEvent& event) {
    using Input = ui::InputEvent::Kind;
    const auto mouse = [&](Input kind) { return ui::InputEvent{kind, event.x, event.y, event.inside, event.button}; };
    switch (event.kind) {
        case Kind::MouseMove: return mouse(Input::kMouseMove);
        case Kind::MouseDown: return mouse(Input::kMouseDown);
        case Kind::MouseUp: return mouse(Input::kMouseUp);
        case Kind::Key:
            return ui::InputEvent{.kind = Input::kKey, .key = {event.text, event.shift, event.ctrl, event.alt}};
        case Kind::Text: return ui::InputEvent{.kind = Input::kText, .text = event.text};
        default: return std::nullopt;
    }
}

}  // namespace

void Session::handleEvent(const WindowEvent& event) {
    traceInput(event);
    switch (event.kind) {
        case Kind::Quit: return handleCloseRequest();
        case Kind::MouseMove:
        case Kind::MouseUp:
        case Kind::Text: return forwardInput(event);
        case Kind::MouseDown: return handleMouseDown(event);
        case Kind::Key: return handleKey(event);
        case Kind::FullscreenChanged: return handleFullscreenChange(event);
        case Kind::RenderReset: return handleRenderReset(event.text);
        case Kind::OutputResized:
            return logInfo("[display] resized, output %gx%g, scale %.3f\n", event.x, event.y, renderer_->outputScale());
        case Kind::Focus: return handleFocusChange(event.focused);
    }
}

// Tries the game's own way out first. The isMainAlive() test must lead, because it also guards
// `host_` in the conditions after it. A run with no live main script, no quit call or no quit
// function ends at once.
void Session::handleCloseRequest() {
    const script::GameInfo& info = gameInfo();
    if (!isMainAlive() || info.quitCall.empty() || !host_->isGlobalFunction(info.quitFunction)) {
        running_ = false;
    } else if (quitPending_ || isQuitDialogUp()) {
        // Asking twice ends the run even if the travel does not finish or the dialog does not
        // answer.
        logInfo("[app] close request again: quitting now (the exit save runs)\n");
        running_ = false;
    } else if (host_->isGlobalTrue(info.busyGlobal)) {
        logInfo("[app] close request ignored: travel active (the quit dialog follows the landing)\n");
        quitPending_ = true;
    } else {
        host_->runString(info.quitCall);
    }
}

void Session::deliverDeferredQuit() {
    if (!quitPending_ || !isMainAlive() || host_->isGlobalTrue(gameInfo().busyGlobal)) return;
    // Cleared before the call, so the dialog is asked for once and a later close request starts
    // afresh.
    quitPending_ = false;
    logInfo("[app] quit dialog delivered after landing\n");
    host_->runString(gameInfo().quitCall);
}

// Uses `host_` and `windows_` unchecked, so call it only after isMainAlive() has returned true.
// Either the global or the script of the top window is enough to count the dialog as up.
bool Session::isQuitDialogUp() const {
    const script::GameInfo& info = gameInfo();
    return host_->isGlobalTrue(info.quitActiveGlobal) ||
           (!info.quitDialogScript.empty() && windows_->topModal()->scriptName == info.quitDialogScript);
}

bool Session::isMainAlive() const {
    return host_ && host_->state() != script::MainState::kNotStarted && host_->state() != script::MainState::kDead;
}

// Decides both whether the badge is drawn and whether it takes clicks, so the two end together.
bool Session::isBadgeTime() const {
    return nowMs_ < SwitchBadge::kShownMs;
}

void Session::handleMouseDown(const WindowEvent& event) {
    if (badge_ && isBadgeTime() && gfx::toRectF(SwitchBadge::kRect).contains({event.x, event.y})) {
        openSwitcher();
    } else {
        forwardInput(event);
    }
}

void Session::handleKey(const WindowEvent& event) {
    if (event.text == "G" && (event.ctrl || event.gui) && event.shift) {
        // A repeat from a held key does nothing, yet it is swallowed too, so the game does not see
        // the shortcut.
        if (!event.repeat) openSwitcher();
    } else if (event.text == "F10") {
        if (!event.repeat) writeDiagnostics(context_.get(), nowMs_, frameCount_);
    } else if (event.text == "F9") {
        if (!event.repeat) repeatPlaytest();
    } else {
        forwardInput(event);
    }
}

void Session::handleFullscreenChange(const WindowEvent& event) {
    if (context_) context_->setFullscreenPref(event.fullscreen);
    const std::string output = event.x > 0 ? format(", output %gx%g", event.x, event.y) : "";
    logInfo("[display] fullscreen %s%s\n", event.fullscreen ? "on" : "off", output.c_str());
}

void Session::handleRenderReset(const std::string& name) {
    logInfo("[render] %s reset\n", name.c_str());
    if (name != "device") return;
    // The renderer's own objects are renewed before the textures and glyph pages are loaded again.
    renderer_->resetDeviceObjects();
    if (textures_) textures_->reloadAll();
    if (text_) text_->atlas().reuploadAll();
}

void Session::handleFocusChange(bool focused) {
    if (focused == foreground_) return;
    foreground_ = focused;
    setForegroundState(foreground_, backgroundDelayMs_);
    logInfo("[app] %s\n", focused ? "foreground" : "background");
    if (context_ && context_->world) context_->world->setActive(focused, nowMs_);
    dispatchUi();
}

void Session::forwardInput(const WindowEvent& event) {
    const std::optional<ui::InputEvent> input = toInputEvent(event);
    if (!windows_ || !input) return;
    // Messages and destroyed windows are dealt with first, so the input meets the current windows.
    // The second pass settles its effects before the next event of the same batch.
    dispatchUi();
    windows_->handleInput(*input);
    dispatchUi();
}

void Session::restartWithPick() {
    // The folder belongs to the game that is ending. Emptying it lets the next set-up choose
    // again, while a folder given by the user stays.
    if (!options_.userDirGiven) options_.userDir.clear();
    running_ = false;
    restartRequested_ = true;
}

void Session::switchByScript(const std::string& variant) {
    if (!chooseListedGame(options_, variant)) {
        logError("[script] switch: no playable game of variant '%s' is listed\n", variant.c_str());
        fail();
        return;
    }
    logInfo("[script] switch to %s\n", variant.c_str());
    options_.scriptStart = testRunner_->nextStep();
    restartWithPick();
}

void Session::openSwitcher() {
    // A second press may have been waiting behind the one that has just picked the next game.
    if (!running_) return;
    // The switcher borrows this run's window and can pass events back to handleEvent(), so
    // running_ may be false when it returns.
    const FinderHost host{*window_, *renderer_, [this](const WindowEvent& event) { handleEvent(event); }};
    std::string message;
    const FinderOutcome outcome = runGameFinder(options_, message, &host);
    if (outcome == FinderOutcome::kPicked) {
        restartWithPick();
    } else if (!message.empty()) {
        logInfo("[finder] %s%s\n", message.c_str(),
                outcome == FinderOutcome::kLeft ? " (the switcher closed, the game continues)" : "");
    }
}

}  // namespace kestrel::app
