/*
 * Translates a text specification of events into an EventTable that the engine can play.
 * parseSpecLines yields events made of plays, stops and calls; summarize reduces each to what it
 * does with its calls included, and equivalentEvent looks for one engine event with that effect.
 * An event without a match stays in the table as a silent one. The work goes through the events in
 * order and takes results from callees, so a call has to point to an earlier event. Afterwards
 * addEngineEvents fills in engine events from the built-in table that the text leaves undefined.
 */
#include "audio/event_spec.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <set>
#include <utility>

#include "assets/asset_store.h"
#include "audio/event_spec_lines.h"
#include "base/log.h"

namespace kestrel::audio {
namespace {

constexpr std::string_view kSfxGroup = "Sfx";
constexpr std::string_view kMusicGroup = "Music";
constexpr std::string_view kEnvironmentsGroup = "Environments";
constexpr const char* kStopMusicName = "Stop_Music";

/// Counts entries as far as it matters: none, one or more.
struct Tally {
    // Stops at 2, which stands for two or more.
    int count = 0;
    /// Any one of them.
    const SpecEntry* entry = nullptr;

    void add(const Tally& other) {
        // The cap keeps the sum from overflowing: 40 events that each call the one before twice
        // would otherwise reach 2 to the power of 40.
        count = std::min(count + other.count, 2);
        if (!entry) entry = other.entry;
    }
};

/// What an event does, its calls included. Calls are never written out: a few lines can stand for billions of entries.
struct Summary {
    // The entries in both tallies point into the parsed events, which must outlive the summary.
    Tally plays;
    Tally stops;
    bool stopsAllEnvironments = false;
    bool stopsAllMusic = false;
};

std::set<std::string_view> filesOfGroup(const std::vector<SpecEvent>& events, std::string_view group) {
    // The set drops duplicates and sorts, and the binary search in stopsAndCallsOf needs that
    // order.
    std::set<std::string_view> files;
    for (const SpecEvent& event : events) {
        for (const SpecEntry& entry : event.entries) {
            if (entry.kind == SpecEntry::Kind::kPlay && entry.group == group) files.insert(entry.file);
        }
    }
    return files;
}

/// An event's own stops, as positions in a sorted list of files, and its calls.
struct StopsAndCalls {
    std::vector<std::size_t> stops;
    std::vector<std::size_t> calls;
};

StopsAndCalls stopsAndCallsOf(const SpecEvent& event, const std::vector<std::string_view>& files) {
    StopsAndCalls result;
    for (const SpecEntry& entry : event.entries) {
        if (entry.kind == SpecEntry::Kind::kCall) result.calls.push_back(entry.callee);
        if (entry.kind != SpecEntry::Kind::kStop) continue;
        const auto file = std::ranges::lower_bound(files, entry.file);
        // A stop of a file that is not played in the group has no position and is left out.
        if (file != files.end() && *file == entry.file) result.stops.push_back(file - files.begin());
    }
    return result;
}

/// For each event, whether it stops every file that is played in `group`, when there is any. The files are taken a
/// batch at a time, so that the memory needed does not grow with events times files.
std::vector<bool> findGroupStoppers(const std::vector<SpecEvent>& events, std::string_view group) {
    constexpr std::size_t kBatchSize = 256;
    const std::set<std::string_view> played = filesOfGroup(events, group);
    const std::vector<std::string_view> files(played.begin(), played.end());
    std::vector<StopsAndCalls> actions;
    actions.reserve(events.size());
    for (const SpecEvent& event : events) actions.push_back(stopsAndCallsOf(event, files));

    // With no files in the group the loop below does not run, and starting from true would make
    // every event a stopper of nothing.
    std::vector<bool> stopsAll(events.size(), !files.empty());
    // 600 files are handled as 256, 256 and 88. An event has to cover its batch in full each time
    // to stay a stopper.
    for (std::size_t first = 0; first < files.size(); first += kBatchSize) {
        const std::size_t count = std::min(kBatchSize, files.size() - first);
        std::vector<std::bitset<kBatchSize>> stopped(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The callee's set is already complete because it was filled earlier in this same
            // pass.
            for (const std::size_t callee : actions[i].calls) stopped[i] |= stopped[callee];
            for (const std::size_t file : actions[i].stops) {
                // In the second batch, where `first` is 256, file 300 becomes bit 44.
                if (file >= first && file < first + count) stopped[i].set(file - first);
            }
            stopsAll[i] = stopsAll[i] && stopped[i].count() == count;
        }
    }
    return stopsAll;
}

std::vector<Summary> summarize(const std::vector<SpecEvent>& events) {
    const std::vector<bool> environmentStoppers = findGroupStoppers(events, kEnvironmentsGroup);
    const std::vector<bool> musicStoppers = findGroupStoppers(events, kMusicGroup);
    std::vector<Summary> summaries(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        Summary& summary = summaries[i];
        summary.stopsAllEnvironments = environmentStoppers[i];
        summary.stopsAllMusic = musicStoppers[i];
        for (const SpecEntry& entry : events[i].entries) {
            switch (entry.kind) {
                case SpecEntry::Kind::kPlay: summary.plays.add({1, &entry}); break;
                case SpecEntry::Kind::kStop: summary.stops.add({1, &entry}); break;
                case SpecEntry::Kind::kCall:
                    // Adds the callee's finished tally, so calls of calls are counted without
                    // following them.
                    summary.plays.add(summaries[entry.callee].plays);
                    summary.stops.add(summaries[entry.callee].stops);
                    break;
            }
        }
    }
    return summaries;
}

std::optional<AudioEvent> playingEvent(const SpecEntry& play, const Tally& stops) {
    const std::string file(play.file);
    AudioEvent event{.files = {file}, .fileRes = {{"aurel/" + file}}};
    if (play.group == kSfxGroup) {
        event.kind = play.loop ? EventKind::loop : EventKind::oneshot;
        // A single stop of the very file that is then played once is a restart, which playOneshot
        // does by cutting the voice with the event's tag. Other stops beside an Sfx play have no
        // counterpart.
        event.restarts = !play.loop && stops.count == 1 && stops.entry->file == file;
        if (stops.count > 0 && !event.restarts) return std::nullopt;
    } else if (play.group == kMusicGroup) {
        // Stops are not looked at for music or environments, since starting either one already
        // replaces the one before.
        event.kind = EventKind::musicFile;
        event.bus = Bus::music;
        event.musicLoops = play.loop;
        event.musicInMs = 0;
        event.musicOutMs = 0;
    } else if (play.group == kEnvironmentsGroup) {
        // The engine plays an environment's file as a loop, so a single play has no match.
        if (!play.loop) return std::nullopt;
        event.kind = EventKind::environment;
        event.bus = Bus::env;
    }
    return event;
}

AudioEvent stopEvent(Bus bus, StopMode mode) {
    return {.kind = EventKind::stop, .bus = bus, .stopMode = mode};
}

/// The event, yet without a name, that does what `summary` says; nothing when the engine has none.
std::optional<AudioEvent> equivalentEvent(const Summary& summary) {
    // One play decides the kind before the stops are considered as a group. Two plays have no
    // match, even of the same file.
    if (summary.plays.count == 1) return playingEvent(*summary.plays.entry, summary.stops);
    if (summary.plays.count > 1) return std::nullopt;
    if (summary.stopsAllEnvironments) return stopEvent(Bus::env, StopMode::kEnvironments);
    if (summary.stopsAllMusic) return stopEvent(Bus::music, StopMode::kMusic);
    // Reached by events with no entries and by stops that miss part of a group, such as 7 of its 8
    // files.
    return std::nullopt;
}

bool isEngineEvent(const AudioEvent& event) {
    return event.kind == EventKind::volume || event.kind == EventKind::pause || event.kind == EventKind::direct ||
           (event.kind == EventKind::none && event.bus == Bus::direct);
}

void addEngineEvents(std::vector<AudioEvent>& events, const EventTable& builtin) {
    // Holds copies of the names, because adding to `events` below can move the events themselves.
    std::set<std::string> defined;
    for (const AudioEvent& event : events) defined.insert(event.name);

    for (const AudioEvent& event : builtin.events()) {
        if (isEngineEvent(event) && !defined.contains(event.name)) events.push_back(event);
    }
    // Stopping music is not among the kinds that isEngineEvent accepts, so this event is added
    // separately unless the text defines it.
    if (!defined.contains(kStopMusicName)) {
        events.emplace_back(stopEvent(Bus::music, StopMode::kMusic)).name = kStopMusicName;
    }
}

}  // namespace

ParsedEventSpec parseEventSpec(std::string_view text) {
    SpecLines lines = parseSpecLines(text);
    // Moves out just the messages; the events stay in `lines`, where the summaries point.
    ParsedEventSpec result{
        .messages = std::move(lines.messages), .errors = lines.errors, .duplicates = lines.duplicates};

    const std::vector<Summary> summaries = summarize(lines.events);
    for (std::size_t i = 0; i < lines.events.size(); ++i) {
        const SpecEvent& source = lines.events[i];
        std::optional<AudioEvent> event = equivalentEvent(summaries[i]);
        if (!event) {
            // Keeping the event under its name lets postEvent tell a known but silent event from
            // an unknown one.
            event = AudioEvent{.kind = EventKind::unknownEffect};
            ++result.withoutEquivalent;
            result.messages.push_back(specMessage(
                source.line, "event " + quotedName(source.name) + " has no engine equivalent: it does nothing"));
        }
        event->name = source.name;
        result.events.push_back(std::move(*event));
    }
    return result;
}

EventTable buildEventTableFromSpec(std::string_view text, const EventTable& builtin,
                                   std::vector<std::string>* messages) {
    ParsedEventSpec spec = parseEventSpec(text);
    if (messages) {
        messages->insert(messages->end(), spec.messages.begin(), spec.messages.end());
        // Counted before the engine events are added, so the total covers the text's own events.
        messages->push_back(format(
            "[audio] aurellite.spec: %zu events, %d errors, %d duplicates dropped, %d without an engine equivalent",
            spec.events.size(), spec.errors, spec.duplicates, spec.withoutEquivalent));
    }
    addEngineEvents(spec.events, builtin);
    return EventTable(std::move(spec.events));
}

std::unique_ptr<EventTable> loadEventSpecFile(const assets::AssetStore& store, const EventTable& builtin) {
    std::vector<std::string> messages;
    std::unique_ptr<EventTable> table = readEventSpecFile(store, builtin, &messages);
    for (const std::string& message : messages) app::writeLogLines(message);
    return table;
}

std::unique_ptr<EventTable> readEventSpecFile(const assets::AssetStore& store, const EventTable& builtin,
                                              std::vector<std::string>* messages) {
    const std::optional<std::string> text = store.readText("aurel/aurellite.spec");
    // Without the file the built-in table is used whole. With it, even one that has errors, just
    // the engine events are taken over from there.
    if (!text) return std::make_unique<EventTable>(builtin);
    return std::make_unique<EventTable>(buildEventTableFromSpec(*text, builtin, messages));
}

}  // namespace kestrel::audio
