/*
 * Starts window animations from a table that a script passes to `Transition`. The native finds the
 * window in the top modal, looks the style up in `kStyles` and hands a `Request` to that style's
 * function. Most of those functions build a `ui::Transition` with their own fields and pass it to
 * `Request::start`, which adds the shared ones and gives it to the window manager. The animation
 * itself runs there, after the native has returned.
 */
#include <algorithm>

#include "base/numbers.h"
#include "script/native.h"
#include "script/natives/sub_registrars.h"
#include "ui/transition.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

using Kind = ui::Transition::Kind;

constexpr double kDefaultDurationMs = 100;

/// One call of `Transition`. The description is read raw: neither metatables nor the default style have a say.
struct Request {
    // The members are references to objects of the running call, so a request must not be kept
    // after the style function returns.
    ScriptContext& context;
    const LuaValue& description;
    ui::Window& window;

    double number(std::string_view key, double fallback) const {
        // A missing key and a value that isn't a number both give the fallback.
        return description.raw(key).number().value_or(fallback);
    }

    void start(ui::Transition transition) const {
        // The transition names its window by id and not by pointer, so it doesn't depend on the
        // address of a window that may be destroyed meanwhile.
        transition.windowId = window.id;
        transition.startMs = context.clock.nowMs;
        transition.durationMs = saturate<std::uint32_t>(number("time", kDefaultDurationMs));
        transition.alpha = static_cast<float>(number("alpha", 1));
        // An "onend" that isn't a function is ignored, and the transition runs without a callback.
        if (const LuaValue onEnd = description.raw("onend"); onEnd.isFunction()) transition.onEnd = onEnd.ref();
        context.windows.addTransition(std::move(transition));
    }
};

float coordinate(const LuaValue& point, int index) {
    return static_cast<float>(point.raw(index).number().value_or(0));
}

// Reads entries from 1 up to the first nil. Entries that aren't tables are skipped, and a missing
// coordinate is 0: {{10, 20}, 5, {30}} gives the points (10, 20) and (30, 0).
std::vector<gfx::PointF> readPoints(const LuaValue& path) {
    std::vector<gfx::PointF> points;
    for (int i = 1;; ++i) {
        const LuaValue entry = path.raw(i);
        if (entry.isNil()) return points;
        if (entry.isTable()) points.push_back({coordinate(entry, 1), coordinate(entry, 2)});
    }
}

void center(const Request& request) {
    gfx::RectI& rect = request.window.rect;
    // Moves the window sideways only. On a screen 800 wide, a window of 301 goes to 499 >> 1 =
    // 249, and one of 900 goes to -50, so that it sticks out equally on both sides. No transition
    // is started, so "time" and "onend" are not read.
    rect.x = saturatingSub(request.context.windows.screen()->rect.w, rect.w) >> 1;
}

void fadeIn(const Request& request) {
    // Set before the transition is queued, so the window isn't drawn at its old alpha until the
    // first step.
    request.window.setAlphaTree(0);
    request.start({.kind = Kind::kFadeIn});
}

void centerAndFadeIn(const Request& request) {
    request.window.setVisible(false);
    center(request);
    fadeIn(request);
}

void fadeOut(const Request& request) {
    request.start({.kind = Kind::kFadeOut});
}

// An end point that the script leaves out is the window's present position: at (40, 60), with just
// endx = 200, it moves from (40, 60) to (200, 60).
void swipe(const Request& request) {
    const gfx::RectI& rect = request.window.rect;
    request.start({.kind = Kind::kMove,
                   .startX = saturate(request.number("startx", rect.x)),
                   .startY = saturate(request.number("starty", rect.y)),
                   .endX = saturate(request.number("endx", rect.x)),
                   .endY = saturate(request.number("endy", rect.y))});
}

void followPath(const Request& request) {
    const LuaValue path = request.description.raw("path");
    // Without a table under "path" no transition is started, and so no "onend" runs.
    if (path.isTable()) request.start({.kind = Kind::kPath, .path = gfx::BezierPath(readPoints(path))});
}

void zoomIn(const Request& request) {
    // The type decides about the log line alone; the transition is started for other windows too,
    // so that a script waiting for "onend" can go on.
    if (!dynamic_cast<ui::BitmapWindow*>(&request.window)) {
        request.context.logOnce("transition-zoomin-nonimage",
                                "[transition] zoomin on a window that is not a Bitmap: no zoom, onend still runs");
    }
    request.start({.kind = Kind::kZoom});
}

// Ties a style name to its function. A new style needs just a function and a row in `kStyles`.
struct TransitionStyle {
    std::string_view name;
    void (*apply)(const Request& request);
};

constexpr TransitionStyle kStyles[] = {
    {"fadein", fadeIn},   {"center_fadein", centerAndFadeIn},
    {"fadeout", fadeOut}, {"swipe", swipe},
    {"path", followPath}, {"zoomin", zoomIn},
    {"center", center},
};

int transition(NativeCall& call) {
    ScriptContext& context = call.context();
    const LuaValue description = call.table(1);
    // A missing window ends the call quietly, before the style is looked at, so an unknown style
    // isn't reported in that case.
    ui::Window* window = context.windows.findInTopModal(description.raw("window").stringOrEmpty());
    if (!window) return 0;

    // The style is the table's first unnamed entry, as in Transition{"fadein", window = "logo",
    // time = 200}.
    const std::string name = description.raw(1).stringOrEmpty();
    if (const auto* style = std::ranges::find(kStyles, name, &TransitionStyle::name); style != std::end(kStyles)) {
        style->apply({context, description, *window});
    } else {
        // The name is part of the key, so different unknown styles get a line each, while repeats
        // of one stay silent.
        context.logOnce("transition-style:" + name,
                        "[transition] unknown style '" + name + "': nothing happens and onend is not called");
    }
    return 0;
}

}  // namespace

void registerTransitionNative(lua_State* L, ScriptContext& context) {
    registerNative(L, context, "Transition", transition);
}

}  // namespace kestrel::script
