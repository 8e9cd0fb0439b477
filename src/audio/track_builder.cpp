/*
 * Turns an event into sections placed by start frame, each holding the streams that sound
 * together. The track owns the streams, which are opened through the cache, and the sections only
 * point to them. The stage selects the layout, and later sections start from the lengths of the
 * files that did open, so a missing file shifts or drops what follows it.
 */
#include "audio/track_builder.h"

#include <algorithm>
#include <map>
#include <utility>

#include "audio/event_table.h"
#include "audio/sound_cache.h"

namespace kestrel::audio {
namespace {

constexpr int kIntroStage = 1;
constexpr int kEndingStage = 2;

// Expects zero or more: -1 would become the largest 64-bit value.
constexpr std::uint64_t toFrames(std::int64_t frames) {
    return static_cast<std::uint64_t>(frames);
}

// The returned pointer stays good while `ownedStreams` grows, since that moves the owners and not
// the streams. On failure the track is left as it was.
MusicStream* addStream(MusicTrack& track, const SoundFile& file, SoundCache& cache, bool silent) {
    std::unique_ptr<MusicStream> stream = cache.openStream(file.path, file.fallback);
    if (!stream) return nullptr;
    stream->setSilent(silent);
    return track.ownedStreams.emplace_back(std::move(stream)).get();
}

class TrackBuilder {
public:
    TrackBuilder(MusicTrack& track, const AudioEvent& event, SoundCache& cache, bool silent)
        : track_(track), event_(event), cache_(cache), silent_(silent) {}

    // Any stage but the intro and the ending gets the clip placements if the event has them, else
    // the theme.
    void addStage(int stage) {
        if (stage == kIntroStage) {
            // An intro of 44100 frames puts the body at frame 44100. One that does not open gives
            // 0, so the body starts at once.
            const std::uint64_t introFrames = addSection({event_.intro}, {});
            addSection({event_.body}, {.loop = true, .start = introFrames});
        } else if (stage == kEndingStage) {
            addSection({event_.ending}, {});
        } else if (!event_.clipPlacements.empty()) {
            addPlacements();
        } else {
            addTheme();
        }
    }

private:
    /// The placements of one file follow each other, so they take turns with one stream.
    void addPlacements() {
        std::map<std::string, MusicStream*> streams;
        for (const ClipPlacement& placement : event_.clipPlacements) {
            // A file that fails stays in the map as null, so its later placements are skipped
            // without opening it again.
            const auto [entry, isNew] = streams.try_emplace(placement.file);
            if (isNew) entry->second = openLayerStream(placement.file);
            if (!entry->second) continue;
            track_.sections.push_back({.layers = {{.stream = entry->second}},
                                       .start = toFrames(placement.startFrame),
                                       .length = toFrames(placement.lengthFrames),
                                       .volume = placement.volume});
        }
        track_.loopPeriod = toFrames(event_.lengthFrames);
    }

    void addTheme() {
        const bool hasSting = !event_.sting.empty();
        const std::uint64_t start = hasSting ? toFrames(event_.layerStartFrames) : 0;
        if (hasSting) {
            addSection({event_.sting}, {});
            // The sting's layer lasts only until the main layers start; when they start at 0 it
            // has no time to sound and is left out.
            if (start != 0) addSection({event_.stingLayer}, {.length = start});
            if (!event_.loops) track_.endOverride = toFrames(event_.lengthFrames);
        }

        if (event_.layers.empty()) {
            addSection({event_.body}, {.loop = true, .start = start});
            return;
        }
        // Without a sting the layers loop themselves. After one they play once and the tail loops
        // from their end: a start of 1000 and a longest layer of 5000 put it at 6000. When no
        // layer opens the length is 0 and the tail is dropped.
        const std::uint64_t layerFrames = addSection(event_.layers, {.loop = !hasSting, .start = start});
        if (hasSting && layerFrames != 0) addSection({event_.tail}, {.loop = true, .start = start + layerFrames});
        if (event_.loops) track_.loopPeriod = toFrames(event_.lengthFrames);
    }

    /// Adds `section` with those of `files` that open, if any do. Returns the length of the longest.
    std::uint64_t addSection(const std::vector<std::string>& files, TrackSection section) {
        std::uint64_t longest = 0;
        for (const std::string& file : files) {
            // Counts the layers that opened, so a file that fails takes up no place.
            if (section.layers.size() == kMaxSectionLayers) break;
            if (MusicStream* stream = openLayerStream(file)) {
                section.layers.push_back({.stream = stream});
                longest = std::max(longest, stream->frames());
            }
        }
        if (!section.layers.empty()) track_.sections.push_back(std::move(section));
        return longest;
    }

    MusicStream* openLayerStream(const std::string& file) {
        if (file.empty()) return nullptr;
        // A file that the event has no entry for is sought at its default path, with no fallback.
        const SoundFile* pair = event_.findFileRes(file);
        return addStream(track_, pair ? *pair : SoundFile{defaultAudioPath(file)}, cache_, silent_);
    }

    MusicTrack& track_;
    const AudioEvent& event_;
    SoundCache& cache_;
    bool silent_;
};

}  // namespace

std::unique_ptr<MusicTrack> buildTrack(const AudioEvent& event, int stage, SoundCache& cache, bool silent) {
    auto track = std::make_unique<MusicTrack>();
    track->name = event.name;
    track->volume = event.volume;
    TrackBuilder(*track, event, cache, silent).addStage(stage);
    return track;
}

std::unique_ptr<MusicTrack> buildFileTrack(const std::string& path, bool loop, SoundCache& cache, bool silent) {
    auto track = std::make_unique<MusicTrack>();
    MusicStream* stream = addStream(*track, {path}, cache, silent);
    // Here a failure gives null, whereas `buildTrack` returns a track without sections.
    if (!stream) return nullptr;
    track->name = path;
    track->sections.push_back({.layers = {{.stream = stream}}, .loop = loop});
    return track;
}

}  // namespace kestrel::audio
