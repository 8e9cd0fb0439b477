/*
 * Alternates tracks and silences by flipping `playing_` when a change is due, and draws the length
 * of the stretch that then begins.
 */
#include "game/port/port_music.h"

namespace kestrel::game {
namespace {

constexpr int kTrackCount = 3;
constexpr int kShortestSilenceMs = 10000;
constexpr int kLongestSilenceMs = 15000;
constexpr int kShortestTrackMs = 40000;
constexpr int kLongestTrackMs = 60000;

}  // namespace

std::optional<std::string> PortMusic::update(double nowMs, RandomEngine& random) {
    if (nowMs < nextChangeMs_) return std::nullopt;
    playing_ = !playing_;
    if (!playing_) {
        // Counted from now and not from the moment the change was due, so a late call shifts the
        // later changes too.
        nextChangeMs_ = nowMs + script::randomInt(random, kShortestSilenceMs, kLongestSilenceMs);
        return "Stop_Music";
    }
    const int track = script::randomInt(random, 1, kTrackCount);
    nextChangeMs_ = nowMs + script::randomInt(random, kShortestTrackMs, kLongestTrackMs);
    return "port_music" + std::to_string(track);
}

}  // namespace kestrel::game
