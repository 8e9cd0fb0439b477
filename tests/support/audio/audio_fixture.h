#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "audio/event_table.h"
#include "support/audio/recording.h"
#include "support/audio/test_sounds.h"

namespace kestrel::test {

using LogLines = std::vector<std::string>;

/// An `Audio` over the test sounds, with every level at 1 and its log kept.
struct AudioFixture {
    explicit AudioFixture(const audio::EventSpec& spec = {}, std::uint32_t seed = 1)
        : AudioFixture(audio::EventTable(spec), seed) {}

    explicit AudioFixture(audio::EventTable table, std::uint32_t seed = 1)
        : events(std::move(table)),
          audio(
              loadTestSound, events, [this](const std::string& line) { log.push_back(line); }, seed) {
        audio.setLevels(1, 1, 1, false);
    }

    Recording record(std::size_t frames) { return {audio.mixer(), frames}; }
    const audio::SoundClip& clip(const std::string& name) { return *audio.cache().get(name); }
    LogLines takeLog() { return std::exchange(log, {}); }
    /// Whether the status text has this whole line.
    bool reports(const std::string& line) const {
        return ("\n" + audio.describe()).find("\n" + line + "\n") != std::string::npos;
    }

    LogLines log;
    const audio::EventTable events;
    audio::Audio audio;
};

}  // namespace kestrel::test
