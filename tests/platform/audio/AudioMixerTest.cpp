/*
 * Renders constant-value clips at the mixer's own 48000 Hz and checks the loudest output sample,
 * so the expected loudness is plain multiplication. Mixing is also what moves time on: each Peak
 * call uses up frames, so the number and size of the calls decide when a voice ends and how far
 * the drone has glided.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace furrow {
namespace {

std::shared_ptr<const AudioClip> Tone(int frames, int16_t value) {
    return AudioClip::FromSamples("tone", 48000, 1, std::vector<int16_t>(size_t(frames), value));
}

// The buffer holds two floats per frame. Calls that ignore the result are there only to advance
// playback.
float Peak(AudioMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.Mix(out.data(), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(AudioMixer, VoicesEndWithTheirClipAndLoudnessFollowsVolumes) {
    AudioMixer m(48000);
    m.Start(1, Tone(480, 16384), {0.5f, 1, false});
    // A sample of 16384 is half of full scale, and the voice's volume halves it again to 0.25.
    EXPECT_NEAR(Peak(m, 256), 0.25f, 0.01f);
    m.SetMasterVolume(0.5f);
    EXPECT_NEAR(Peak(m, 256), 0.125f, 0.01f);
    EXPECT_EQ(m.voiceCount(), 0u) << "480 frames played: the click is over";
    // Twice the pitch plays a clip in half the time; a loop never ends.
    m.SetMasterVolume(1);
    m.Start(2, Tone(480, 16384), {1, 2, false});
    // At pitch 2, 240 output frames use up all 480 clip frames; one more takes the voice past its
    // end.
    Peak(m, 241);
    EXPECT_EQ(m.voiceCount(), 0u);
    m.Start(3, Tone(100, 16384), {1, 1, true});
    Peak(m, 1000);
    EXPECT_EQ(m.voiceCount(), 1u);
    m.Stop(3);
    EXPECT_EQ(Peak(m, 64), 0.0f);
}

TEST(AudioMixer, TheDroneFollowsItsLevelAndIsSilentBelowZero) {
    AudioMixer m(48000);
    DroneSound drone{Tone(4800, 16384), 0.7f, 1.6f, 0.2f, 0.6f};
    m.SetDrone(drone);
    m.SetDroneLevel(-1);
    EXPECT_EQ(Peak(m, 4800), 0.0f);
    // Halfway between the pitches: 0.7 + 0.5 * (1.6 - 0.7) = 1.15.
    EXPECT_FLOAT_EQ(drone.PitchAt(0.5f), 1.15f);
    EXPECT_FLOAT_EQ(drone.PitchAt(7), 1.6f) << "the level is clamped";
    EXPECT_FLOAT_EQ(drone.VolumeAt(0), 0.2f);
    EXPECT_EQ(drone.VolumeAt(-0.1f), 0.0f);
    m.SetDroneLevel(1);
    for (int i = 0; i < 40; ++i) Peak(m, 512);  // glide up
    // The 40 calls mix 20480 frames, about 0.43 s, after which the level counts as settled at 1:
    // sample 0.5 times top volume 0.6.
    EXPECT_NEAR(Peak(m, 512), 0.5f * 0.6f, 0.02f);
    m.SetDroneGain(0.5f);  // the effects volume at 50 %
    EXPECT_NEAR(Peak(m, 512), 0.25f * 0.6f, 0.02f);
    m.SetMasterVolume(0);  // muted in the settings
    EXPECT_EQ(Peak(m, 512), 0.0f);
}

}  // namespace
}  // namespace furrow
