/*
 * Fills a window by running a script file, once at the start if the style asks for it and again
 * through `rebuild`. Calls come from `updateNamed`, which finds windows by name, or from a
 * text-change watcher that either rebuilds the window or runs its `script`. Scripts can call back
 * into the window that started them, so two flags, `rebuilding_` and `scriptRunning_`, stop such
 * calls from recursing.
 */
#include "game/windows/dynamic_window.h"

#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game {

DynamicWindow::DynamicWindow(ui::WindowManager& owner, script::ScriptContext& context, std::string tag)
    : Window(owner), context_(context), tag_(std::move(tag)) {}

int DynamicWindow::updateNamed(ui::WindowManager& windows, std::string_view wanted) {
    // The names count as they are before any rebuild, which may rename or destroy the next window.
    std::vector<ui::WindowId> named;
    for (const ui::WindowId each : ui::collectIds(windows)) {
        const auto* window = ui::findAs<DynamicWindow>(windows, each);
        if (window && window->name == wanted) named.push_back(each);
    }
    int rebuilt = 0;
    for (const ui::WindowId each : named) {
        // Found again by id, because an earlier rebuild may have destroyed it. A window that was
        // merely renamed is still rebuilt.
        auto* window = ui::findAs<DynamicWindow>(windows, each);
        if (window && window->rebuild()) ++rebuilt;
    }
    return rebuilt;
}

void DynamicWindow::init(const ui::Style& style) {
    Window::init(style);
    contents_ = style.string("contents").value_or("");
    buildAtOnce_ = style.boolean("init").value_or(true);
    script_ = style.string("script").value_or("");
    ontext_ = style.boolean("ontext").value_or(false);
    if (ontext_) {
        manager.addWatcher({id, ui::kTextEditChanged, [this](const ui::Message&) { onTextChanged(); }});
    } else if (!script_.empty()) {
        context_.logOnce("dynamicwindow-script-without-ontext",
                         "[" + tag_ + "] DynamicWindow: `script` without `ontext` never runs");
    }
}

void DynamicWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // With `init` false the window stays unfilled until something calls `rebuild`.
    if (buildAtOnce_) rebuild();
}

bool DynamicWindow::rebuild() {
    if (isDying() || contents_.empty()) return false;
    if (rebuilding_) {
        context_.log.log("[" + tag_ + "] DynamicWindow '" + name + "': rebuild ignored, its script is still running");
        return false;
    }
    // Stays set while the script fills the window and the size is fitted. Meanwhile a nested
    // `rebuild` is refused, `clearChildren` leaves the half-built children alone and text changes
    // are ignored.
    rebuilding_ = true;
    context_.fillWindow(context_.luaThread(), *this, contents_);
    fitToChildren();
    rebuilding_ = false;
    ++builds_;
    return true;
}

void DynamicWindow::clearChildren() {
    if (!rebuilding_) manager.destroyChildren(*this);
}

void DynamicWindow::onTextChanged() {
    // A change that this window's own scripts caused is dropped, or they would run for ever.
    if (scriptRunning_ || rebuilding_) return;
    // Counts the changes that passed the guard, even if the rebuild below is then refused or there
    // is no sink to run the script.
    ++ontextRuns_;
    if (script_.empty()) {
        rebuild();
    } else if (manager.scriptSink) {
        // This flag does not block `rebuild`, so the script may still rebuild this window, for
        // example by name. Text that it changes on the way starts no second run.
        scriptRunning_ = true;
        manager.scriptSink->runString(script_);
        scriptRunning_ = false;
    }
}

std::string DynamicWindow::describe() const {
    return " contents=\"" + contents_ + format("\" builds=%u", builds_) +
           (ontext_ ? format(" ontext runs=%u", ontextRuns_) : "");
}

}  // namespace kestrel::game
