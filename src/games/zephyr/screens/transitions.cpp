/*
 * Plays full-screen transitions one at a time, requested by window messages or by the Lua function
 * `DoTransition`. Both ways go through `create`, which builds the overlay for a kind and may
 * already act on the top window, and `start`, which runs or queues it. Drawing moves an overlay's
 * clock on and sets `done`; the tick then retires it, promotes the next one, queues its command
 * and resumes the waiting script. A transition that is not drawn therefore does not end.
 */
#include "games/zephyr/screens/transitions.h"

#include <algorithm>
#include <exception>

#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/widgets/panels.h"
#include "games/zephyr/widgets/tint_window.h"
#include "games/zephyr/zephyr_world.h"
#include "gfx/renderer.h"
#include "lua/lua.h"
#include "script/loader.h"
#include "script/native.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "ui/draw_context.h"
#include "ui/input_event.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::games::zephyr {
namespace {

constexpr double kFadeMs = 500;
constexpr double kCrossFadeMs = 250;
constexpr gfx::RectF kScreen{0, 0, 800, 600};

// The native yields, so `ret` is whatever the resume passes in. A resume that carries neither true
// nor false leaves the loop yielding again, and the caller stays blocked until the real answer
// comes.
constexpr const char* kDoTransitionText =
    "function DoTransition( type ) local ret = Lua_DoTransition( type ); while( ret ~= true and ret ~= false )do ret "
    "= Yield(); end return ret; end";

// A full-screen fill whose alpha climbs from 0 to the color's alpha when rising, and falls back to
// 0 otherwise.
class ColorFade final : public Overlay {
public:
    ColorFade(int fadeKind, bool rising, gfx::Color color)
        : Overlay(fadeKind, kFadeMs), rising_(rising), color_(color) {}

    void step(ui::DrawContext& context, double nowMs) override {
        advance(nowMs);
        // Guards the division for a zero duration and caps late frames. At 125 of 500 ms progress
        // is 0.25, so an opaque color shows at 0.25 when rising and 0.75 when falling.
        const double progress = duration <= 0 ? 1 : std::min(elapsed / duration, 1.0);
        const float a = color_.a;
        const auto shown = static_cast<float>(rising_ ? a * progress : a - a * progress);
        // Without a renderer the drawing is skipped, but the timing above still runs, so the
        // transition can finish.
        if (context.renderer) context.renderer->fillRect(kScreen, {color_.r, color_.g, color_.b, shown});
        done = elapsed >= duration;
    }

private:
    bool rising_;
    gfx::Color color_;
};

class CrossFade final : public Overlay {
public:
    CrossFade(int fadeKind, ui::WindowManager& windows, bool reshow)
        : Overlay(fadeKind, kCrossFadeMs), windows_(windows), reshow_(reshow) {}

    void hide(ui::Window& root) {
        // The id is kept instead of a pointer because the window may be destroyed during the fade;
        // `step` then finds nothing to show.
        windowId_ = root.id;
        root.setVisible(false);
    }

    void step(ui::DrawContext&, double nowMs) override {
        advance(nowMs);
        if (elapsed < duration) return;
        done = true;
        // Kind 1005 brings the window back at the end; kind 1006 leaves it hidden.
        if (!reshow_) return;
        if (ui::Window* window = windows_.findWindow(windowId_)) window->setVisible(true);
    }

private:
    ui::WindowManager& windows_;
    bool reshow_;
    ui::WindowId windowId_ = ui::kNoWindow;
};

/// Bounce-offs and tint-offs draw nothing: they only wait for the windows that they set going.
class WindowWait : public Overlay {
public:
    explicit WindowWait(int waitKind) : Overlay(waitKind, 0) {}

    void step(ui::DrawContext&, double nowMs) override {
        advance(nowMs);
        // With no windows to wait for, the duration stays 0 and the first step already finishes.
        done = elapsed >= duration;
    }
};

/// Sends the bouncing windows of the top screen away, and lasts as long as the longest bounce.
class BounceOff final : public WindowWait {
public:
    using WindowWait::WindowWait;
};

/// Turns the fading tints of the top screen around, and lasts as long as the longest fade.
class TintOff final : public WindowWait {
public:
    using WindowWait::WindowWait;
};

std::unique_ptr<Overlay> makeBounceOff(int kind, ui::Window* root) {
    auto overlay = std::make_unique<BounceOff>(kind);
    if (!root) return overlay;
    // Kinds 1007 to 1010 become directions 0 to 3.
    const int direction = kind - 1007;
    // Collected first and moved afterwards, so that the walk over the window tree is over before a
    // bounce changes anything.
    std::vector<RBounceWindow*> panels;
    ui::forEachWindow(*root, [&](ui::Window& window) {
        if (auto* panel = dynamic_cast<RBounceWindow*>(&window)) panels.push_back(panel);
    });
    for (RBounceWindow* panel : panels) {
        // The longest bounce wins: panels of 300 and 450 ms make the overlay wait 450 ms.
        overlay->duration = std::max(overlay->duration, static_cast<double>(panel->bounceLength));
        const int side = RBounceWindow::entrySide(panel->homeX, panel->homeY);
        const gfx::PointI exit = RBounceWindow::exitPoint(direction, side, panel->homeX, panel->homeY,
                                                          panel->styleTargetX, panel->styleTargetY);
        panel->bounceTo(exit.x, exit.y);
    }
    return overlay;
}

std::unique_ptr<Overlay> makeTintOff(int kind, ui::Window* root) {
    auto overlay = std::make_unique<TintOff>(kind);
    if (!root) return overlay;
    std::vector<VTintWindow*> tints;
    ui::forEachWindow(*root, [&](ui::Window& window) {
        if (auto* tint = dynamic_cast<VTintWindow*>(&window)) tints.push_back(tint);
    });
    for (VTintWindow* tint : tints) {
        // A negative fade time counts as 0, and the longest one sets the wait.
        overlay->duration = std::max(overlay->duration, std::max(tint->fadeTimeMs, 0.0));
        tint->reverseFade();
    }
    return overlay;
}

// Answers true or false at once when it cannot wait; otherwise it suspends the calling script, and
// `TransitionManager::step` resumes it with true when the overlay is done.
int doTransition(script::NativeCall& call) {
    lua_State* L = call.lua();
    try {
        ZephyrWorld* world = findZephyrWorld(call.context());
        if (!world || !lua_isnumber(L, 1)) return call.results(false);
        std::unique_ptr<Overlay> overlay = world->transitions.create(call.integer(1), {});
        if (!overlay) return call.results(false);
        // Taken after `create` has succeeded, so an unknown kind returns false without suspending
        // anything. Token 0 means no suspension: the transition still plays, but the script goes
        // on immediately.
        const std::uint64_t token = call.context().host ? call.context().host->suspendMain(L) : 0;
        if (token == 0) {
            call.context().log.log("[zephyr] DoTransition: cannot suspend here, not waiting for the transition");
            world->transitions.start(std::move(overlay));
            return call.results(true);
        }
        // Set before `start` takes over the overlay, since the pointer is empty afterwards.
        overlay->resumeToken = token;
        world->transitions.start(std::move(overlay));
    } catch (const std::exception& error) {
        // The Lua side waits for true or false, so a failure must still answer.
        call.context().log.log(std::string("[native-error] Lua_DoTransition: ") + error.what());
        return call.results(false);
    }
    // Lua requires a C function to yield as its return expression, so nothing may follow this
    // call.
    return lua_yield(L, 0);
}

constexpr script::Native kTransitionNatives[] = {{"Lua_DoTransition", doTransition}};

}  // namespace

void Overlay::advance(double nowMs) {
    // The first step only sets the reference time, so waiting in the queue costs no duration.
    // First drawn at 5000, elapsed is 0; drawn again at 5016, it is 16.
    if (!started) {
        lastTime = nowMs;
        started = true;
    }
    elapsed += nowMs - lastTime;
    lastTime = nowMs;
}

void Overlay::step(ui::DrawContext&, double nowMs) {
    advance(nowMs);
    done = elapsed >= duration;
}

std::unique_ptr<Overlay> TransitionManager::create(int kind, const std::string& command) {
    ui::WindowManager& windows = context_.windows;
    // May be null; the cross-fade then hides nothing, and the bounce-off and tint-off have nothing
    // to wait for.
    ui::Window* root = windows.topModal();
    std::unique_ptr<Overlay> overlay;
    switch (kind) {
        case 1001:
        case 1002: overlay = std::make_unique<ColorFade>(kind, kind == 1001, gfx::Color{0, 0, 0, 1}); break;
        case 1003:
        case 1004: overlay = std::make_unique<ColorFade>(kind, kind == 1003, gfx::Color{1, 1, 1, 1}); break;
        case 1005:
        case 1006: {
            auto fade = std::make_unique<CrossFade>(kind, windows, kind == 1005);
            if (root) fade->hide(*root);
            context_.log.log(
                "[unimplemented] RCrossFade snapshot (no render targets): the window is hidden for the fade instead");
            overlay = std::move(fade);
            break;
        }
        case 1007:
        case 1008:
        case 1009:
        case 1010: overlay = makeBounceOff(kind, root); break;
        case 1011: overlay = makeTintOff(kind, root); break;
        // Kinds 1012 and 1013 end up here too, although `onMessage` lets them through.
        default: return nullptr;
    }
    overlay->command = command;
    return overlay;
}

bool TransitionManager::start(std::unique_ptr<Overlay> overlay) {
    if (!overlay) return false;
    if (!current_) {
        current_ = std::move(overlay);
        return true;
    }
    queue_.push_back(std::move(overlay));
    return false;
}

void TransitionManager::tick(double nowMs) {
    // A negative time marks the first tick, which steps at once and sets the rhythm.
    if (nextStepTime_ < 0) {
        stepInterval_ = kStepMs;
        nextStepTime_ = nowMs + kStepMs;
        return step();
    }
    // The small tolerance keeps a tick that falls due exactly now from being missed through
    // rounding.
    if (nextStepTime_ > nowMs + 0.000001) return;
    // Counted from now and not from the missed deadline: due at 116 but ticked at 120, the next
    // step is due at 136, and lost steps are not made up.
    nextStepTime_ = nowMs + stepInterval_;
    step();
}

void TransitionManager::step() {
    // The overlay retired by the previous step has been drawn until now, so its last picture
    // bridges the gap until its command or script has had a chance to react.
    retired_.clear();
    if (!current_ || !current_->done) return;
    // The manager is brought into its new state before any script runs. With an empty queue
    // `current_` is null by then, so a transition started by the resumed script runs at once
    // instead of queueing.
    std::unique_ptr<Overlay> finished = std::move(current_);
    if (!queue_.empty()) {
        current_ = std::move(queue_.front());
        queue_.erase(queue_.begin());
    }
    // Copied out because the overlay itself moves to `retired_` on the way.
    const std::string command = finished->command;
    const std::optional<std::uint64_t> token = finished->resumeToken;
    retired_.push_back(std::move(finished));
    // The command and the resumed script may start further transitions.
    queueLuaCommand(context_, command);
    if (token && context_.host) context_.host->resumeSuspended(*token, true);
}

void TransitionManager::draw(ui::DrawContext& context) {
    const double now = context_.windows.clockMs;
    // Retired overlays come first, so the running one is drawn above them.
    for (const std::unique_ptr<Overlay>& overlay : retired_) overlay->step(context, now);
    if (current_) current_->step(context, now);
}

bool TransitionManager::blocksInput(const ui::InputEvent& event) const {
    return busy() && event.kind != ui::InputEvent::Kind::kText;
}

bool TransitionManager::onMessage(const ui::Message& message) {
    if (message.type < kFirstTransition || message.type > kLastTransitionMessage) return false;
    // The message's name is the Lua command to queue at the end. A kind without a transition gives
    // null, which `start` ignores, yet the message still counts as handled.
    start(create(message.type, message.name));
    return true;
}

void bindTransitionNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kTransitionNatives);
}

void installDoTransition(lua_State* L, script::ScriptContext& context) {
    if (script::loadChunk(L, kDoTransitionText, "DoTransition") == 0 && lua_pcall(L, 0, 0, 0) == 0) return;
    // A failed load or call leaves its error on the stack, which is popped below. The text can be
    // null, as a Lua error value need not be a string.
    const char* message = lua_tostring(L, -1);
    context.log.log(std::string("[engine-error] DoTransition: ") + (message ? message : "?"));
    lua_pop(L, 1);
}

}  // namespace kestrel::games::zephyr
