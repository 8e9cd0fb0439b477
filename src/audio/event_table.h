#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/types.h"

namespace kestrel::audio {

// NOLINTBEGIN(readability-identifier-naming): established names, kept as they are known.
enum class EventKind {
    oneshot,
    random,
    loop,
    environment,
    music,
    stop,
    musicFile,
    volume,
    /// Pauses the game's sounds when the event is named "Pause", else resumes them.
    pause,
    direct,
    /// A known name that does nothing.
    none,
    unknownEffect,
};
// NOLINTEND(readability-identifier-naming)

enum class StopMode { kTarget, kMusic, kEnvironments };

/// A file that a music event plays once at a fixed place of its track.
struct ClipPlacement {
    std::string file;
    std::int64_t startFrame = 0;
    std::int64_t lengthFrames = 0;
    float volume = 1;
};

/// A sound that a game's scripts post by name. A time of -1 is unset.
struct AudioEvent {
    std::string name;
    EventKind kind = EventKind::none;
    Bus bus = Bus::sfx;
    float volume = 1;
    std::vector<std::string> files;
    /// Extra sounds that an environment plays at random times.
    std::vector<std::string> sweeteners;
    /// One for each of `files`, or none at all.
    std::vector<SoundFile> fileRes;
    std::vector<SoundFile> sweetenerRes;
    int sweetenerMinMs = -1;
    int sweetenerMaxMs = -1;
    int fadeInMs = -1;
    int fadeOutMs = -1;
    /// The fraction by which a sweetener's volume is lowered at most.
    float volumeVariance = 0;
    /// Only carried: music takes its fades from the alias it is posted by.
    int musicInMs = -1;
    int musicOutMs = -1;
    StopMode stopMode = StopMode::kTarget;
    int stopTarget = -1;

    bool hasArrangement = false;
    std::string arrangementNote;
    std::string sting;
    std::vector<std::string> layers;
    std::string intro;
    std::string body;
    std::string ending;
    std::string stingLayer;
    std::string tail;
    bool loops = false;
    int lengthFrames = 0;
    int layerStartFrames = 0;
    std::vector<ClipPlacement> clipPlacements;

    /// For a `musicFile` event.
    bool musicLoops = false;
    /// A `oneshot` event stops its own earlier voices before it plays.
    bool restarts = false;

    /// The pair of the first of `files`, else of `sweeteners`, that is named `file`; null when it has none.
    const SoundFile* findFileRes(std::string_view file) const;
};

/// Where a file without a pair of its own is found.
std::string defaultAudioPath(std::string_view file);

/// The pair at `position` when `pairs` reaches that far, else the default path of the name there.
SoundFile resolveEventFile(const std::vector<std::string>& names, const std::vector<SoundFile>& pairs,
                           std::size_t position);

/// Splits at ';'. Empty items are kept, except a last one.
std::vector<std::string> splitList(std::string_view text);
/// Splits like `splitList`, then each item at its first '|'.
std::vector<SoundFile> splitPairs(std::string_view text);
std::string joinFileList(const std::vector<std::string>& files);

/// A view of compiled-in records. Lists are in the forms that `splitList` and `splitPairs` read.
struct EventSpec {
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the fields are in the order that records are read in.
    struct Event {
        std::string_view name;
        EventKind kind = EventKind::none;
        Bus bus = Bus::sfx;
        float volume = 1;
        std::string_view files;
        std::string_view sweeteners;
        int sweetenerMinMs = -1;
        int sweetenerMaxMs = -1;
        int fadeInMs = -1;
        int fadeOutMs = -1;
        float volumeVariance = 0;
        int musicInMs = -1;
        int musicOutMs = -1;
        /// Empty, "@Music", "@Environments" or the name of an event.
        std::string_view stopTarget;
        std::string_view fileRes;
        std::string_view sweetenerRes;
    };

    struct Arrangement {
        std::string_view event;
        std::string_view note;
        std::string_view sting;
        std::string_view layers;
        std::string_view intro;
        std::string_view body;
        std::string_view ending;
        std::string_view stingLayer;
        std::string_view tail;
        bool loops = false;
        int lengthFrames = 0;
        int layerStartFrames = 0;
    };

    struct Placement {
        std::string_view event;
        std::string_view file;
        std::int64_t startFrame = 0;
        std::int64_t lengthFrames = 0;
        float volume = 1;
    };

    struct Alias {
        std::string_view name;
        std::string_view event;
        int stage = 0;
        int fadeInMs = -1;
        int fadeOutMs = -1;
    };

    std::span<const Event> events;
    std::span<const Arrangement> arrangements;
    std::span<const Placement> clipPlacements;
    std::span<const Alias> aliases;
};

/// Another name for a music event, which also chooses its stage and its fades.
struct EventAlias {
    std::string name;
    std::string event;
    int stage = 0;
    int fadeInMs = -1;
    int fadeOutMs = -1;
};

struct EventLookup {
    /// Null when the name is unknown.
    const AudioEvent* event = nullptr;
    int index = -1;
    /// 0 the whole arrangement, 1 the intro into the body, 2 the ending.
    int stage = 0;
    bool viaAlias = false;
    int fadeInMs = -1;
    int fadeOutMs = -1;
};

/// A game's sound events. It never changes once built. Names are case-sensitive, and the first of a name wins.
class EventTable {
public:
    /// Throws `std::logic_error` when the records refer to an event or a file that they do not hold.
    explicit EventTable(const EventSpec& spec);
    explicit EventTable(std::vector<AudioEvent> events);

    /// For a game without events.
    static const EventTable& empty();

    const std::vector<AudioEvent>& events() const { return events_; }
    const std::vector<EventAlias>& aliases() const { return aliases_; }

    /// An event's own name wins over an alias.
    EventLookup find(std::string_view name) const;
    /// The file that posting `name` plays as music, for an event that names one file to play so; else nothing.
    std::optional<SoundFile> musicFileOf(std::string_view name) const;

private:
    void indexEvents();
    int requireEvent(std::string_view name, std::string_view role) const;
    void setStopTarget(AudioEvent& event, std::string_view target) const;

    std::vector<AudioEvent> events_;
    std::map<std::string, int, std::less<>> eventIndex_;
    std::vector<EventAlias> aliases_;
    std::map<std::string, std::size_t, std::less<>> aliasIndex_;
};

}  // namespace kestrel::audio
