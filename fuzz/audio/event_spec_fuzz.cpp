#include <cstdint>
#include <cstdlib>

#include "audio/audio.h"
#include "audio/event_spec.h"

using namespace kestrel;

/// Any text gives a table that finds each of its events, and each of them can be posted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> messages;
    const audio::EventTable table =
        audio::buildEventTableFromSpec(asText({data, size}), audio::EventTable::empty(), &messages);
    if (messages.empty() || !table.find("Stop_Music").event) std::abort();

    const auto noFiles = [](const std::string&) { return std::optional<Bytes>(); };
    audio::Audio player(
        noFiles, table, [](const std::string&) {}, 1);
    for (const audio::AudioEvent& event : table.events()) {
        if (table.find(event.name).event != &event) std::abort();
        player.postEvent(event.name);
    }
    return 0;
}
