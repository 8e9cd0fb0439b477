/*
 * Builds a text report that runs from the clocks down to the window tree, and logs it in one piece
 * between two marker lines. Without a script context the report ends after the platform's time and
 * the frame count.
 */
#include "app/diagnostics.h"

#include "base/log.h"
#include "script/game_module.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "ui/window_manager.h"

namespace kestrel::app {

std::string diagnosticsText(script::ScriptContext* context, double nowMs, std::int64_t frameCount) {
    // This line is left open: either the script clocks or the note about the missing host
    // completes it.
    std::string text =
        format("engine clock: platform now %.1f ms, frame %lld", nowMs, static_cast<long long>(frameCount));
    if (!context) return text + "\n(no script host)\n";

    text += format("; script clock %.1f ms (frame %lld), window manager clock %.1f ms\n", context->clock.nowMs,
                   static_cast<long long>(context->clock.frame), context->windows.clockMs);
    const ForegroundState state = foregroundState();
    text += format("app: foreground=%d backgroundDelayMs=%d\n", state.foreground, state.backgroundDelayMs);
    // A context may exist without a host or a module, whose part is then left out.
    if (context->host) text += context->host->describe();
    text += context->windows.dumpState();
    if (context->module) context->module->describeStatus(*context, text);
    return text + "window tree:\n" + context->windows.dumpWindows();
}

void writeDiagnostics(script::ScriptContext* context, double nowMs, std::int64_t frameCount) {
    logInfoText("[diag] ---- BEGIN diagnostics ----\n" + diagnosticsText(context, nowMs, frameCount) +
                "[diag] ---- END diagnostics ----\n");
}

}  // namespace kestrel::app
