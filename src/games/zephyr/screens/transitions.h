#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::ui {
struct DrawContext;
struct InputEvent;
struct Message;
}  // namespace kestrel::ui

namespace kestrel::games::zephyr {

/// The message types and `DoTransition` kinds of the full-screen transitions.
inline constexpr int kFirstTransition = 1001;
inline constexpr int kLastTransitionMessage = 1013;

/// One full-screen transition: its timing, the Lua command to queue when it has finished and the script that waits
/// for it.
class Overlay {
public:
    Overlay(int overlayKind, double durationMs) : kind(overlayKind), duration(durationMs) {}
    virtual ~Overlay() = default;

    /// Advances the timing, draws what the kind draws and sets `done`.
    virtual void step(ui::DrawContext& context, double nowMs);

    int kind;
    std::string command;
    std::optional<std::uint64_t> resumeToken;
    double duration;
    double elapsed = 0;
    bool done = false;
    bool started = false;
    double lastTime = 0;

protected:
    void advance(double nowMs);
};

/// The running transition and those waiting behind it, stepped on the world's 16 ms tick and drawn over every window.
/// Main thread only.
class TransitionManager {
public:
    static constexpr double kStepMs = 16;

    explicit TransitionManager(script::ScriptContext& context) : context_(context) {}

    /// Null for a kind that makes no transition. Bounce-offs, cross-fades and tint-offs act on the windows at once.
    std::unique_ptr<Overlay> create(int kind, const std::string& command);
    /// True when it runs at once; false when it waits, or for null.
    bool start(std::unique_ptr<Overlay> overlay);
    void tick(double nowMs);
    void draw(ui::DrawContext& context);
    /// Swallows all but text input while a transition runs or waits.
    bool blocksInput(const ui::InputEvent& event) const;
    bool onMessage(const ui::Message& message);
    /// Whether a transition runs or waits.
    bool busy() const { return current_ || !queue_.empty(); }

private:
    void step();

    script::ScriptContext& context_;
    std::unique_ptr<Overlay> current_;
    std::vector<std::unique_ptr<Overlay>> queue_;
    std::vector<std::unique_ptr<Overlay>> retired_;
    double nextStepTime_ = -1;
    double stepInterval_ = 0;
};

/// Registers `Lua_DoTransition`.
void bindTransitionNatives(lua_State* L, script::ScriptContext& context);
/// Defines the Lua function `DoTransition`, which waits until its transition has finished.
void installDoTransition(lua_State* L, script::ScriptContext& context);

}  // namespace kestrel::games::zephyr
