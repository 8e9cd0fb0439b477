#pragma once

#include <cstdint>
#include <functional>

#include <utility>

#include "base/random.h"
#include "gfx/geometry.h"

namespace kestrel::platform {
class InputInjector;
}
namespace kestrel::app {

/// Seeded input as a restless player would give it: moves, clicks, drags, keys, typed text and focus changes, a few
/// a frame, anywhere on the canvas. The same seed gives the same input on every system.
class RandomInput {
public:
    /// What may be pressed now. A press that `mayPress` refuses at a canvas point is sent as a move; a key that
    /// `mayKey` refuses is left out. An empty rule allows everything.
    struct Rules {
        std::function<bool(gfx::PointF)> mayPress;
        std::function<bool()> mayKey;
    };

    RandomInput(std::uint32_t seed, Rules rules) : engine_(seed), rules_(std::move(rules)) {}

    /// Sends this frame's share.
    void frame(platform::InputInjector& input);

    /// Lets go of a held button and gives a lost focus back.
    void finish(platform::InputInjector& input);

    /// What has been sent, for the log.
    std::uint64_t events() const { return events_; }

private:
    enum class Held { kNothing, kButton, kFocusLost };

    int draw(int lo, int hi) { return script::randomInt(engine_, lo, hi); }
    float coordinate(int side);
    void act(platform::InputInjector& input);
    void typeSomething(platform::InputInjector& input);
    void release(platform::InputInjector& input);

    RandomEngine engine_;
    Rules rules_;
    Held held_ = Held::kNothing;
    /// Frames until a held button or a lost focus comes back.
    int holdFrames_ = 0;
    std::uint64_t events_ = 0;
};

}  // namespace kestrel::app
