/*
 * Builds the lookup table of sound events, either from compiled-in records, whose packed strings
 * are split into owned lists, or from events that are already complete. The constructor for
 * records works in passes: the events, the name index, then the references that need that index.
 * Stop targets and the index are positions in events_, so its order must not change afterwards.
 * Lookups try event names first and aliases second.
 */
#include "audio/event_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/text.h"

namespace kestrel::audio {
namespace {

const SoundFile* findPair(const std::vector<std::string>& names, const std::vector<SoundFile>& pairs,
                          std::string_view file) {
    // A missing name gives names.size(), so the one comparison below covers both an unknown file
    // and a file whose position has no pair. Only the first match counts, even if a later one has
    // a pair.
    const auto position = static_cast<std::size_t>(std::ranges::find(names, file) - names.begin());
    return position < std::min(names.size(), pairs.size()) ? &pairs[position] : nullptr;
}

std::logic_error brokenReference(std::string_view role, std::string_view name) {
    return std::logic_error("event table: " + std::string(role) + " " + std::string(name));
}

AudioEvent makeEvent(const EventSpec::Event& record) {
    AudioEvent event{.name = std::string(record.name),
                     .kind = record.kind,
                     .bus = record.bus,
                     .volume = record.volume,
                     .files = splitList(record.files),
                     .sweeteners = splitList(record.sweeteners),
                     .fileRes = splitPairs(record.fileRes),
                     .sweetenerRes = splitPairs(record.sweetenerRes),
                     .sweetenerMinMs = record.sweetenerMinMs,
                     .sweetenerMaxMs = record.sweetenerMaxMs,
                     .fadeInMs = record.fadeInMs,
                     .fadeOutMs = record.fadeOutMs,
                     .volumeVariance = record.volumeVariance,
                     .musicInMs = record.musicInMs,
                     .musicOutMs = record.musicOutMs};
    // Pairs are matched to files by position, so a partial list could give a file the wrong pair.
    // The stop target is not set here because it may name an event that is not built yet.
    if (!event.fileRes.empty() && event.fileRes.size() != event.files.size()) {
        throw brokenReference("fileRes of", record.name);
    }
    return event;
}

// Overwrites all the arrangement fields, so the last of several records for one event wins.
void setArrangement(AudioEvent& event, const EventSpec::Arrangement& record) {
    event.hasArrangement = true;
    event.arrangementNote = record.note;
    event.sting = record.sting;
    event.layers = splitList(record.layers);
    event.intro = record.intro;
    event.body = record.body;
    event.ending = record.ending;
    event.stingLayer = record.stingLayer;
    event.tail = record.tail;
    event.loops = record.loops;
    event.lengthFrames = record.lengthFrames;
    event.layerStartFrames = record.layerStartFrames;
}

}  // namespace

const SoundFile* AudioEvent::findFileRes(std::string_view file) const {
    const SoundFile* pair = findPair(files, fileRes, file);
    return pair ? pair : findPair(sweeteners, sweetenerRes, file);
}

std::string defaultAudioPath(std::string_view file) {
    return "aurel/audio/" + std::string(file);
}

SoundFile resolveEventFile(const std::vector<std::string>& names, const std::vector<SoundFile>& pairs,
                           std::size_t position) {
    // `names` is read only when there is no pair, and then `position` must be below names.size().
    return position < pairs.size() ? pairs[position] : SoundFile{defaultAudioPath(names[position])};
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string_view> items = split(text, ';');
    // Empty text splits into one empty item, which is removed here to give an empty list. Only one
    // item goes: "a;;" gives "a" and "".
    if (items.back().empty()) items.pop_back();
    return {items.begin(), items.end()};
}

std::vector<SoundFile> splitPairs(std::string_view text) {
    std::vector<SoundFile> pairs;
    for (const std::string& item : splitList(text)) {
        const std::size_t bar = item.find('|');
        // Without a bar, substr(0, npos) takes the whole item and the second part stays empty.
        // "a|b|c" gives "a" and "b|c".
        pairs.push_back({item.substr(0, bar), bar == std::string::npos ? "" : item.substr(bar + 1)});
    }
    return pairs;
}

// Reverses splitList(), except that an empty last name is lost: "a" and "" become "a;", which
// splits back into "a" alone.
std::string joinFileList(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += file + ';';
    if (!text.empty()) text.pop_back();
    return text;
}

EventTable::EventTable(const EventSpec& spec) {
    for (const EventSpec::Event& record : spec.events) events_.push_back(makeEvent(record));
    indexEvents();
    // Runs after indexing because a target may stand later in the list. events_ and spec.events
    // have the same order here, so one index serves both.
    for (std::size_t i = 0; i < events_.size(); ++i) setStopTarget(events_[i], spec.events[i].stopTarget);
    for (const EventSpec::Arrangement& record : spec.arrangements) {
        setArrangement(events_[requireEvent(record.event, "arrangement")], record);
    }
    for (const EventSpec::Placement& record : spec.clipPlacements) {
        events_[requireEvent(record.event, "clip arrangement")].clipPlacements.push_back(
            {std::string(record.file), record.startFrame, record.lengthFrames, record.volume});
    }
    for (const EventSpec::Alias& record : spec.aliases) {
        // The first alias of a name wins, since emplace() leaves an existing key alone. The event
        // it names is not checked here; find() returns an empty lookup if there is none.
        aliasIndex_.emplace(record.name, aliases_.size());
        aliases_.push_back(
            {std::string(record.name), std::string(record.event), record.stage, record.fadeInMs, record.fadeOutMs});
    }
}

// Takes the events as they are, without aliases. Any stopTarget in them must already be a position
// in this vector.
EventTable::EventTable(std::vector<AudioEvent> events) : events_(std::move(events)) {
    indexEvents();
}

const EventTable& EventTable::empty() {
    static const EventTable table{EventSpec{}};
    return table;
}

std::optional<SoundFile> EventTable::musicFileOf(std::string_view name) const {
    const EventLookup lookup = find(name);
    if (!lookup.event || lookup.event->kind != EventKind::musicFile || lookup.event->files.empty()) return std::nullopt;
    // Position 0 is valid because an event without files has been turned away above.
    return resolveEventFile(lookup.event->files, lookup.event->fileRes, 0);
}

// The pointer in the result points into events_, so it must not outlive the table. An alias leads
// to an event's own name, never to another alias. A direct hit keeps the default stage 0 and unset
// fades of -1.
EventLookup EventTable::find(std::string_view name) const {
    if (const auto own = eventIndex_.find(name); own != eventIndex_.end()) return {&events_[own->second], own->second};

    const auto position = aliasIndex_.find(name);
    if (position == aliasIndex_.end()) return {};
    const EventAlias& alias = aliases_[position->second];
    const auto target = eventIndex_.find(alias.event);
    if (target == eventIndex_.end()) return {};
    return {&events_[target->second], target->second, alias.stage, true, alias.fadeInMs, alias.fadeOutMs};
}

void EventTable::indexEvents() {
    // For a repeated name emplace() keeps the first position. The later event stays in events_ but
    // cannot be found by name.
    for (std::size_t i = 0; i < events_.size(); ++i) eventIndex_.emplace(events_[i].name, static_cast<int>(i));
}

int EventTable::requireEvent(std::string_view name, std::string_view role) const {
    const auto found = eventIndex_.find(name);
    if (found == eventIndex_.end()) throw brokenReference(role, name);
    return found->second;
}

// An empty target leaves kTarget with index -1. The two "@" words are tested first, so they are
// never looked up as event names.
void EventTable::setStopTarget(AudioEvent& event, std::string_view target) const {
    if (target == "@Music") {
        event.stopMode = StopMode::kMusic;
    } else if (target == "@Environments") {
        event.stopMode = StopMode::kEnvironments;
    } else if (!target.empty()) {
        event.stopTarget = requireEvent(target, "stop target");
    }
}

}  // namespace kestrel::audio
