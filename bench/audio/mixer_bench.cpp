/*
 * Measures the mixer over stretches of one second, once with plain voices and once with a layered
 * music theme. Both parts start their sounds first, then pull stereo output in device-sized pieces
 * and report allocations and time. Voices are held against real time, music against decoding the
 * same file as often with stb_vorbis alone.
 */
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.c>  // NOLINT(bugprone-suspicious-include)

#include "bench/support/bench.h"
#include "support/audio/audio_fixture.h"

namespace kestrel::bench {
namespace {

using namespace audio;

constexpr std::size_t kDeviceFrames = 1050;
constexpr int kLayers = 9;

/// Mixes one second, in pieces as a device would.
Work oneSecondOf(Mixer& mixer) {
    // The buffer is allocated when the work is made and kept by it, so it does not count among the
    // allocations of a run.
    return [&mixer, out = std::vector<float>(2 * kDeviceFrames)]() mutable {
        for (std::size_t done = 0; done < kSampleRate; done += kDeviceFrames) mixer.mix(out.data(), kDeviceFrames);
    };
}

void measureVoices() {
    test::AudioFixture game;
    for (int i = 0; i < Mixer::kVoiceCount; ++i) {
        game.audio.playVoice(i % 2 == 0 ? "noise.ogg" : "mono_44100.ogg", Bus::sfx, true, 0.1f, true);
    }
    const Work mix = oneSecondOf(game.audio.mixer());
    reportAmount("64 voices: allocations", static_cast<double>(allocationsIn(mix)), 0, "");
    // One second of sound has to be mixed within 10 ms.
    reportTimes("64 voices, mixed / played", secondsFor(mix), 1, 0.01);
}

void measureMusic() {
    // One second long, so that each second mixed decodes each layer once.
    constexpr const char* kFile = "noise.ogg";
    test::AudioFixture game(EventTable(std::vector<AudioEvent>{{.name = "theme",
                                                                .kind = EventKind::music,
                                                                .hasArrangement = true,
                                                                .layers = std::vector<std::string>(kLayers, kFile)}}));
    game.audio.postEvent("theme");
    if (!game.audio.hasCurrentMusic()) throw std::runtime_error("the theme did not start");
    const Work mix = oneSecondOf(game.audio.mixer());

    // Declared before the decoder and so destroyed after it, which keeps the bytes alive while it
    // reads.
    const Bytes file = *test::loadTestSound(kFile);
    const VorbisDecoder decoder = VorbisDecoder::open(file);
    const auto decodeAlone = [&] {
        std::array<short, 2048> buffer;
        for (int layer = 0; layer < kLayers; ++layer) {
            // One decoder is rewound for each layer, so opening it stays out of the time.
            stb_vorbis_seek_start(decoder.get());
            while (stb_vorbis_get_samples_short_interleaved(decoder.get(), 2, buffer.data(), buffer.size()) > 0) {
            }
        }
    };
    reportAmount("9 music layers: allocations", static_cast<double>(allocationsIn(mix)), 0, "");
    compare("9 music layers, mixed / only decoded", mix, decodeAlone, 1.5);
}

const Registration kMixer([] {
    measureVoices();
    measureMusic();
});

}  // namespace
}  // namespace kestrel::bench
