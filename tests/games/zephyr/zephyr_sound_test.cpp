/*
 * Plays short files through ZephyrSound and measures the recorded mix, so that fades, stops and
 * pauses are judged by what can be heard as well as by the object's own lists. Time has two sides
 * here: update() takes a clock in milliseconds and moves fades and the voice-over queue on, while
 * record() runs the mixer so that sounds can end. A test that waits for a sound to finish needs
 * both, record() first.
 */
#include "games/zephyr/sound/zephyr_sound.h"

#include <gtest/gtest.h>

#include "support/audio/audio_fixture.h"

namespace kestrel::test {
namespace {

using games::zephyr::ZephyrSound;

// Tracks that hold whole cycles, so that their loops join without a jump: 440 Hz on both sides, and 440 and 660 Hz.
constexpr const char* kOldTrack = "mono_44100.ogg";
constexpr const char* kNewTrack = "stereo_44100.ogg";

class SpinOffSound : public testing::Test {
protected:
    /// The levels of the old and the new track in the next tenth of a second, where only the new one has 660 Hz.
    std::pair<double, double> trackLevels() {
        // On the right side the old track sounds at 440 Hz and the new one at 660 Hz, so the two
        // can be told apart there. Dividing by kTonePeak makes full volume 1.
        const Recording mix = game.record(4410);
        const double newTrack = mix.levelAt(660, Recording::kRight) / kTonePeak;
        return {mix.levelAt(440, Recording::kRight) / kTonePeak, newTrack};
    }

    // Must stand before sound, which holds a pointer to its audio: members are destroyed in
    // reverse order, so the audio outlives its user.
    AudioFixture game;
    ZephyrSound sound{&game.audio};
};

TEST_F(SpinOffSound, CrossFadesMusicOnASquaredCurve) {
    ASSERT_TRUE(sound.playMusic(kOldTrack, true, false));
    sound.update(0);
    ASSERT_TRUE(sound.playMusic(kNewTrack, true, true));
    // t is the share of the 1000 ms fade that has passed. At 250 ms the old track is at 0.75
    // squared, 0.5625, and the new one at 0.0625; halfway both are at 0.25.
    const std::pair<double, double> steps[] = {{0, 0}, {250, 0.25}, {500, 0.5}, {1000, 1}};
    for (const auto& [now, t] : steps) {
        sound.update(now);
        const auto [oldTrack, newTrack] = trackLevels();
        EXPECT_NEAR(oldTrack, (1 - t) * (1 - t), 0.02) << now;
        EXPECT_NEAR(newTrack, t * t, 0.02) << now;
    }
    EXPECT_TRUE(sound.fades().empty());
    // The faded-out track has left the list by the next update, and only the new one remains.
    sound.update(1016);
    EXPECT_EQ(sound.playing().size(), 1u);
    EXPECT_EQ(sound.music()->file, kNewTrack);
}

TEST_F(SpinOffSound, PlaysOneTrackAfterItForgotItsSounds) {
    sound.playMusic(kOldTrack, true, false);
    // The voice numbers are noted now, because the forgotten sounds can no longer be asked for
    // them.
    const int oldVoice = sound.music()->voice;
    const int loop = sound.startSfx("c.ogg", true);
    sound.playSfx("d.ogg", false);
    sound.update(0);
    sound.forgetSounds();
    sound.playMusic(kNewTrack, true, false);
    sound.update(16);
    EXPECT_TRUE(game.audio.isVoiceDone(oldVoice)) << "the replaced track stops although nothing lists it";
    EXPECT_TRUE(game.audio.isVoiceDone(loop)) << "and so does the forgotten loop";
    const auto [oldTrack, newTrack] = trackLevels();
    EXPECT_NEAR(oldTrack, 0, 0.01);
    EXPECT_NEAR(newTrack, 1, 0.02);
}

TEST_F(SpinOffSound, KeepsTheCurrentTrackEvenWhenItEnded) {
    EXPECT_TRUE(sound.playMusic("a.ogg", false, false));
    // A tenth of a second outlasts a.ogg, and the update that follows marks it as finished.
    game.record(4410);
    sound.update(100);
    EXPECT_TRUE(sound.music()->finished);
    // Asking for the current file again succeeds without a fade, even though it has ended and is
    // now wanted as a loop.
    EXPECT_TRUE(sound.playMusic("a.ogg", true, true));
    EXPECT_TRUE(sound.fades().empty());
}

TEST_F(SpinOffSound, StartsAFadedTrackAtFullVolumeWhileMuted) {
    sound.playMusic(kOldTrack, true, false);
    const int oldVoice = sound.music()->voice;
    game.audio.setLevels(1, 1, 1, true);
    // While muted, the requested fade is skipped: the new track has volume 1 at once, and the old
    // voice is done after the next update.
    sound.playMusic(kNewTrack, true, true);
    EXPECT_EQ(sound.music()->volume, 1.0f);
    EXPECT_TRUE(sound.fades().empty());
    sound.update(0);
    EXPECT_TRUE(game.audio.isVoiceDone(oldVoice));
    EXPECT_FALSE(game.audio.isVoiceDone(sound.music()->voice));
}

TEST_F(SpinOffSound, PlaysVoiceOversOneAfterAnother) {
    sound.queueVoiceOver("a.ogg", false, false);
    sound.queueVoiceOver("b.ogg", false, false);
    // With its last flag set, c.ogg is not added behind the two that already wait.
    sound.queueVoiceOver("c.ogg", false, true);
    ASSERT_EQ(sound.voiceOverQueue().size(), 2u);
    std::vector<ZephyrSound::SoundPtr> heard;
    for (int frame = 0; frame < 30; ++frame) {
        sound.update(frame * 16.0);
        const ZephyrSound::SoundPtr& current = sound.currentVoiceOver();
        // The current sound is compared by pointer, so one that lasts several frames is noted
        // once.
        if (current && (heard.empty() || heard.back() != current)) {
            // Each begins only once the one before has ended.
            if (!heard.empty()) {
                EXPECT_TRUE(game.audio.isVoiceDone(heard.back()->voice));
            }
            heard.push_back(current);
        }
        // 706 samples at 44100 a second are about 16 ms, which keeps the mixer in step with the
        // clock given to update().
        game.record(706);
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0]->file, "a.ogg");
    EXPECT_EQ(heard[1]->file, "b.ogg");
}

TEST_F(SpinOffSound, InterruptsAVoiceOverAndEmptiesTheQueue) {
    sound.queueVoiceOver("c.ogg", false, false);
    // This update starts c.ogg, so it is the current voice-over and no longer in the queue when
    // the next two arrive.
    sound.update(0);
    sound.queueVoiceOver("a.ogg", false, false);
    sound.queueVoiceOver("b.ogg", true, false);
    EXPECT_EQ(sound.currentVoiceOver(), nullptr);
    ASSERT_EQ(sound.voiceOverQueue().size(), 1u);
    EXPECT_EQ(sound.voiceOverQueue().front()->file, "b.ogg");
    // No update runs in between, so the silence has to come from the interrupting call itself.
    EXPECT_NEAR(game.record(2000).levelAt(700), 0, 0.01);
}

TEST_F(SpinOffSound, PausesByGroup) {
    sound.playMusic(kOldTrack, true, false);
    sound.playSfx(kNewTrack, true);
    sound.pauseSounds(true, ZephyrSound::kMusicGroup);
    auto [music, effect] = trackLevels();
    EXPECT_NEAR(music, 0, 0.01);
    EXPECT_NEAR(effect, 1, 0.02);
    // Group -1 reaches the effect, which pausing the music group had left at full volume.
    sound.pauseSounds(true, -1);
    std::tie(music, effect) = trackLevels();
    EXPECT_NEAR(effect, 0, 0.01);
}

TEST_F(SpinOffSound, PlaysOnlyOggFilesAndSaysSoOncePerName) {
    game.takeLog();
    // The extension check minds upper and lower case, but ".ogg" need not stand at the end, as
    // a.ogg.bak shows. The second try and the empty name add no log line.
    EXPECT_FALSE(sound.playSfx("a.OGG", false));
    EXPECT_FALSE(sound.playSfx("a.OGG", false));
    EXPECT_FALSE(sound.playSfx("", false));
    EXPECT_TRUE(sound.acceptsFile("a.ogg.bak"));
    EXPECT_EQ(game.takeLog(), LogLines{"[zephyr-audio] 'a.OGG' has no .ogg extension: silent"});
}

TEST(SpinOffSoundWithoutAudio, PlaysNothing) {
    // Without audio, starting a sound reports failure as false or voice 0, and a voice-over is not
    // kept in the queue.
    ZephyrSound sound(nullptr);
    EXPECT_FALSE(sound.playMusic("a.ogg", false, true));
    EXPECT_EQ(sound.startSfx("a.ogg", false), 0);
    sound.queueVoiceOver("a.ogg", false, false);
    sound.update(0);
    EXPECT_TRUE(sound.voiceOverQueue().empty());
}

}  // namespace
}  // namespace kestrel::test
