#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "support/gfx/images.h"
#include "support/ui/ui_fixture.h"
#include "ui/coordinates.h"

namespace kestrel::ui {

using Lines = std::vector<std::string>;
using Numbers = MapStyle::Numbers;
using Strings = MapStyle::Strings;
using test::DrawCall;

/// Rectangles and colours as text, so that a failed expectation can be read.
inline std::string str(const gfx::RectI& r) {
    return format("%d,%d,%d,%d", r.x, r.y, r.w, r.h);
}

inline std::string str(const gfx::RectF& r) {
    return format("%g,%g,%g,%g", r.x, r.y, r.w, r.h);
}

inline std::string str(const gfx::Color& c) {
    return format("%g,%g,%g,%g", c.r, c.g, c.b, c.a);
}

inline void PrintTo(const Message& message, std::ostream* out) {
    *out << '{' << message.type << ", \"" << message.name << "\", " << message.target << '}';
}

/// What was written down since the last call.
template <class T>
std::vector<T> take(std::vector<T>& log) {
    return std::exchange(log, {});
}

inline MapStyle with(MapStyle style, const MapStyle& more) {
    for (const auto& [key, value] : more.entries) style.entries.insert_or_assign(key, value);
    return style;
}

inline MapStyle at(const gfx::RectI& rect, const MapStyle& more = {}) {
    return with({{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}}, more);
}

/// Text in the block font at size 10: a character is 5 pixels wide and a line 10 high.
inline MapStyle blockText(const MapStyle& more) {
    return with({{"font.1", test::kBlockFont}, {"font.2", "10"}}, more);
}

/// Writes "NAME EVENT DETAIL" for everything that reaches it, and answers true to the events in `takes`.
class Probe : public Window {
public:
    Probe(WindowManager& owner, Lines& log) : Window(owner), log_(log) {}

    bool handleMessage(const Message& message) override { return note("message", message.name); }
    bool onMouseDown(int x, int y) override { return note("down", format("%d,%d", x, y)); }
    bool onMouseUp(int x, int y) override { return note("up", format("%d,%d", x, y)); }
    bool onMouseMove(int x, int y) override { return note("move", format("%d,%d", x, y)); }
    void onMouseLeave() override { note("leave"); }
    bool onKeyDown(const KeyPress& key) override { return note("key", key.name); }
    bool onDialogKey(const KeyPress& key) override { return note("dialog", key.name); }
    bool onTextInput(const std::string& utf8) override { return note("text", utf8); }
    void onFocusGained(WindowId previous) override { note("focus", std::to_string(previous)); }
    bool onTimer() override { return note("timer"); }
    void onForegroundChanged(bool foreground) override { note(foreground ? "foreground" : "background"); }

    std::set<std::string> takes;
    /// Runs after each event is written down.
    std::function<void()> action;

private:
    bool note(const std::string& event, const std::string& detail = {}) {
        log_.push_back(name + " " + event + (detail.empty() ? "" : " " + detail));
        if (action) action();
        return takes.contains(event);
    }

    Lines& log_;
};

class UiTest : public testing::Test, public test::UiFixture {
protected:
    Probe& probe(const char* name, const gfx::RectI& rect = {}, std::set<std::string> takes = {},
                 const BuildChildren& buildChildren = {}) {
        auto window = std::make_unique<Probe>(manager, events);
        window->takes = std::move(takes);
        return static_cast<Probe&>(build(std::move(window), at(rect, {{"name", name}}), buildChildren));
    }

    Window& named(std::string_view name) const {
        Window* window = manager.findByName(name);
        if (!window) throw std::runtime_error("no window is named " + std::string(name));
        return *window;
    }

    void writeImage(std::string_view name, int width, int height) { assets.write(name, test::solidPng(width, height)); }
    void key(const char* name) { test::pressKey(manager, {name}); }

    /// What the scripts were told since the last call, the queued messages included.
    Lines scriptLog() {
        manager.pumpMessages();
        return take(sink.log);
    }

    Lines events;
};

}  // namespace kestrel::ui
