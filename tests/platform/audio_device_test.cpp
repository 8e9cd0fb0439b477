/*
 * Opens real SDL audio devices on drivers that need no hardware and checks that the device passes
 * on what the game's mixer produces. Hints choose the driver and the request size, so each test
 * sets them before it constructs the device. The fixture supplies the game's audio side, while the
 * device pulls frames from its mixer until it goes out of scope. One test covers a failed open,
 * one compares the delivered bytes, and one runs game calls, mixing and prefetching at the same
 * time.
 */
#include "platform/audio_device.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/audio/audio_fixture.h"
#include "support/base/temp_folder.h"

namespace kestrel::platform {
namespace {

using audio::Bus;
using audio::EventKind;

class AudioDeviceTest : public testing::Test {
protected:
    /// The driver that writes to a file announces itself as an error.
    AudioDeviceTest() {
        SDL_SetLogOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }

    // Hints and the log function belong to the whole process and would otherwise carry over into
    // later tests.
    ~AudioDeviceTest() override {
        SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
        SDL_ResetHint(SDL_HINT_AUDIO_DRIVER);
        SDL_ResetHint(SDL_HINT_AUDIO_DISK_OUTPUT_FILE);
        SDL_ResetHint(SDL_HINT_AUDIO_DEVICE_SAMPLE_FRAMES);
    }

    static void setHint(const char* name, const std::string& value) {
        // With a lower priority an environment variable of the same name would win over the test's
        // value.
        SDL_SetHintWithPriority(name, value.c_str(), SDL_HINT_OVERRIDE);
    }
};

TEST_F(AudioDeviceTest, SaysWhyItDidNotOpenAndLeavesTheMixerUsable) {
    setHint(SDL_HINT_AUDIO_DRIVER, "no such driver");
    test::AudioFixture game;
    const AudioDevice device(game.audio.mixer());
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(device.error(), "");
    // A failed open must leave the audio subsystem shut down. The mixer does not depend on it, so
    // the recording below still has sound.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    game.audio.playFile("a.ogg");
    EXPECT_FALSE(game.record(100).isSilent());
}

TEST_F(AudioDeviceTest, DeliversEveryFrameOfRequestsLargerThanItsBuffer) {
    const test::TempFolder folder;
    setHint(SDL_HINT_AUDIO_DRIVER, "disk");
    setHint(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, folder.utf8("out.raw"));
    setHint(SDL_HINT_AUDIO_DEVICE_SAMPLE_FRAMES, "2500");
    test::AudioFixture game;
    game.audio.playFile("e.ogg");
    {
        // Leaving this block closes the device before the file is read. Waiting for 10000 mixed
        // frames means at least four requests of 2500, more than the 4000 frames compared.
        const AudioDevice device(game.audio.mixer());
        ASSERT_TRUE(device.isOpen()) << device.error();
        while (game.audio.mixer().framesMixed() < 10000) SDL_Delay(1);
    }

    const std::string played = folder.read("out.raw");
    const test::Recording expected = test::Recording(4000).add(game.clip("e.ogg"), 0);
    const std::string_view bytes(reinterpret_cast<const char*>(expected.samples.data()),
                                 expected.samples.size() * sizeof(float));
    // The run may start anywhere in the file, but its 4000 frames must be unbroken: one dropped or
    // repeated frame would spoil the match.
    EXPECT_NE(played.find(bytes), std::string::npos);
}

/// What this is for shows under the thread sanitizer.
TEST_F(AudioDeviceTest, MixesWhileTheGamePostsAndTheWorkerPrefetches) {
    constexpr audio::EventSpec::Event kEvents[] = {
        {"click", EventKind::oneshot, Bus::sfx, 1, "a.ogg"},
        {"many", EventKind::random, Bus::sfx, 1, "b.ogg;c.ogg;d.ogg"},
        {"hum", EventKind::loop, Bus::sfx, 1, "e.ogg"},
        {"town", EventKind::environment, Bus::env, 1, "mono_22050.ogg", "stereo_48000.ogg", 5, 20},
        {"theme", EventKind::music},
        {.name = "quiet", .kind = EventKind::stop, .stopTarget = "@Music"},
        {.name = "hush", .kind = EventKind::stop, .stopTarget = "@Environments"},
        {.name = "still", .kind = EventKind::stop, .stopTarget = "hum"}};
    constexpr audio::EventSpec::Arrangement kThemes[] = {{.event = "theme", .layers = "a.ogg;e.ogg"}};
    std::vector<audio::SoundFile> backlog;
    // The numbered folders make 5000 different paths, enough to keep the prefetching worker
    // occupied until the test ends.
    for (int i = 0; i < 5000; ++i) backlog.push_back({std::to_string(i) + "/noise.ogg"});

    setHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    setHint(SDL_HINT_AUDIO_DEVICE_SAMPLE_FRAMES, "128");
    test::AudioFixture game({.events = kEvents, .arrangements = kThemes});
    audio::Audio& audio = game.audio;
    audio.prefetch(lowerThreadPriority, backlog);
    {
        const AudioDevice device(audio.mixer());
        ASSERT_TRUE(device.isOpen()) << device.error();
        audio.setSelfClocked(false);
        const audio::VoiceHandle first = audio.playVoice("c.ogg", Bus::sfx, false, 1, false);
        // At least 100 passes, and more until the first voice has played out. It can only finish
        // if the device's thread keeps mixing.
        for (int frame = 0; frame < 100 || !audio.isVoiceDone(first); ++frame) {
            // The table has eight events, so each is posted in turn, and the three stops follow
            // the sounds they end.
            audio.postEvent(std::string(kEvents[frame % 8].name));
            if (frame % 5 == 0) audio.playMusic("mono_8000.ogg", true, 5, 5);
            const audio::VoiceHandle voice = frame % 3 == 2
                                                 ? audio.streamVoice("mono_22050.ogg", Bus::music, true, 1)
                                                 : audio.playVoice("d.ogg", Bus::env, true, 1, frame % 2 == 0);
            // The divisors in these calls differ, so levels, pauses and foreground keep meeting in
            // new combinations instead of repeating every few passes.
            audio.setLevels(0.5f, 0.5f, 0.5f, frame % 3 == 0);
            audio.setGamePaused(frame % 7 == 0);
            audio.setMusicPaused(frame % 11 == 0);
            audio.setForeground(frame % 13 != 0);
            // Gives the mixing thread time to take up the new voice before it is changed and
            // stopped.
            SDL_Delay(1);
            audio.describe();
            audio.setVoiceVolume(voice, 0.5f);
            audio.stopVoice(voice);
            audio.update(frame * 16);
        }
    }
    EXPECT_GE(audio.mixer().framesMixed(), 7000U);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    const auto isReport = [](const std::string& line) { return line.starts_with("[audio] prefetched"); };
    // The worker reports when it is done. A report here would mean that it stopped early and part
    // of the loop ran without it.
    EXPECT_TRUE(std::ranges::none_of(game.log, isReport)) << "the worker was to be busy at the end";
}

}  // namespace
}  // namespace kestrel::platform
