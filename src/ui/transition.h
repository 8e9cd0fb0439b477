#pragma once

#include "gfx/bezier_path.h"
#include "lua/lua_ref.h"
#include "ui/window_id.h"

namespace kestrel::ui {

/// A short animation of one window, which it keeps visible. It runs on the frame clock, so also under another modal.
struct Transition {
    enum class Kind { kFadeIn, kFadeOut, kMove, kPath, kZoom };

    Kind kind = Kind::kFadeIn;
    WindowId windowId = kNoWindow;
    double startMs = 0;
    double durationMs = 0;
    /// The full opacity of a fade, and its factor for Rectangle windows.
    float alpha = 1;
    float rectFactor = 1;
    /// Time advances in steps of this length; 0 is smooth.
    double stepMs = 0;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    gfx::BezierPath path;
    /// May be empty. Called once at the end, also when the window goes away first.
    script::LuaRef onEnd;
};

}  // namespace kestrel::ui
