#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/event_table.h"

namespace kestrel::assets {
class AssetStore;
}

/// Turns a game's "aurel/aurellite.spec" into events. Nothing here fails: a problem becomes a message.
namespace kestrel::audio {

struct ParsedEventSpec {
    std::vector<AudioEvent> events;
    std::vector<std::string> messages;
    int errors = 0;
    int duplicates = 0;
    int withoutEquivalent = 0;
};

ParsedEventSpec parseEventSpec(std::string_view text);

/// The events of `text`, then the volume, pause and direct events of `builtin` and a "Stop_Music", where `text` does
/// not define them. Appends the messages and a summary to `messages`.
EventTable buildEventTableFromSpec(std::string_view text, const EventTable& builtin,
                                   std::vector<std::string>* messages = nullptr);

/// The table of the game's file, whose messages go to the log file; without the file, a copy of `builtin`.
std::unique_ptr<EventTable> loadEventSpecFile(const assets::AssetStore& store, const EventTable& builtin);
/// The same table, with the messages appended to `messages` when it is not null: for a look ahead on another thread,
/// which leaves the log to the load that the run keeps.
std::unique_ptr<EventTable> readEventSpecFile(const assets::AssetStore& store, const EventTable& builtin,
                                              std::vector<std::string>* messages);

}  // namespace kestrel::audio
