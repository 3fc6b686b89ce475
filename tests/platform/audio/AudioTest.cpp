/*
 * Covers sound from file to device: clips are loaded from shipped assets or from WAV bytes built
 * here, and sources play them in a world stepped frame by frame. A recording output stands where
 * the sound device would be, so the tests can read the start, update and stop calls and the volume
 * that reaches it. The output in use, the listener volume and the channel volumes are shared by
 * the whole process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace furrow {
namespace {

TEST(AudioClip, ShippedSoundsLoadAsShortPcm) {
    auto click = AudioClip::Asset("click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->sampleRate(), 44100);
    EXPECT_GT(click->length(), 0.01);
    EXPECT_LT(click->length(), 0.1) << "a click is short";
    EXPECT_EQ(AudioClip::Asset("click.wav"), click) << "loaded once and shared";
    auto hum = AudioClip::Asset("engine_hum.wav");
    ASSERT_TRUE(hum);
    EXPECT_NEAR(hum->length(), 1.0, 1e-9);
    EXPECT_TRUE(AudioClip::Asset("chime.wav"));
    for (const char* music : {"menu_tune.wav", "drive_loop.wav"}) {
        auto loop = AudioClip::Asset(music);
        ASSERT_TRUE(loop) << music;
        EXPECT_GT(loop->length(), 4.0) << music;
        EXPECT_LT(loop->length(), 10.0) << music << ": a short loop, a small file";
        // Made as a ring, the end runs into the start: no jump at the seam bigger than the
        // music's own steps.
        const auto& s = loop->samples();
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(int(s[i]) - int(s[i - 1])));
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), largestStep) << music;
    }
    EXPECT_FALSE(AudioClip::Asset("../sounds/click.wav")) << "names stay inside assets/sounds";
    EXPECT_FALSE(AudioClip::Asset("missing.wav"));
}

// Builds a small WAV file in memory. The data size written in the header is a separate argument
// from the bytes really appended, so a test can make the header claim more than the file holds.
// The numbers are copied in the host's byte order, which matches the format only on a
// little-endian machine.
std::string Wav(uint16_t format, uint16_t channels, uint16_t bits, uint32_t dataBytes,
                uint32_t claimedData) {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    // The byte rate and the frame size are derived from the arguments so that the header agrees
    // with itself: stereo at 16 bits gives 22050 * 2 * 16 / 8 = 88200 bytes a second and 4 bytes a
    // frame.
    std::string fmt = u16(format) + u16(channels) + u32(22050) + u32(22050 * channels * bits / 8) +
                      u16(uint16_t(channels * bits / 8)) + u16(bits);
    std::string body =
        "WAVEfmt " + u32(16) + fmt + "data" + u32(claimedData) + std::string(dataBytes, '\x01');
    // The RIFF size counts what follows the first eight bytes, which is exactly the body.
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

// Each bad file must be refused with a reason that names its own fault, so a loader that fails for
// some other cause does not pass. A good file at the end shows that the builder itself makes
// loadable bytes.
TEST(AudioClip, RejectsFilesItCannotPlaySafely) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a wave file", "hello, world", "not a RIFF/WAVE"},
        {"compressed", Wav(3, 1, 16, 8, 8), "uncompressed PCM"},
        {"8-bit samples", Wav(1, 1, 8, 8, 8), "16-bit"},
        {"six channels", Wav(1, 6, 16, 24, 24), "mono or stereo"},
        {"data size beyond the end", Wav(1, 1, 16, 8, 1u << 30), "past the end"},
    };
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("furrow-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir / "x.wav";
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before it is loaded.
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(AudioClip::LoadWav(file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::ofstream(dir / "ok.wav", std::ios::binary) << Wav(1, 2, 16, 12, 12);
    std::string error;
    auto ok = AudioClip::LoadWav(dir / "ok.wav", error);
    ASSERT_TRUE(ok) << error;
    // 12 bytes at 2 channels of 2 bytes each are 3 frames.
    EXPECT_EQ(ok->frames(), 3u);
    std::filesystem::remove_all(dir);
}

/// A sound device that writes down what it is told.
struct RecordingOutput : AudioOutput {
    std::vector<std::string> calls;
    // Starts at -1, which the checks never expect as a volume, so a value that was never sent
    // shows up.
    float master = -1;
    float lastVolume = -1;
    void Start(VoiceId v, std::shared_ptr<const AudioClip> clip, const VoiceParams& p) override {
        calls.push_back("start " + std::to_string(v) + " " + clip->name() +
                        (p.loop ? " loop" : ""));
        // Kept from starts and updates alike, so a test reads the volume last sent for a voice,
        // whichever call brought it.
        lastVolume = p.volume;
    }
    void Update(VoiceId v, const VoiceParams& p) override {
        calls.push_back("update " + std::to_string(v) + " pitch " + std::to_string(p.pitch));
        lastVolume = p.volume;
    }
    void Stop(VoiceId v) override { calls.push_back("stop " + std::to_string(v)); }
    void SetMasterVolume(float volume) override { master = volume; }
};

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 0.5 s of silence at 1 kHz.
        clip = AudioClip::FromSamples("beep", 1000, 1, std::vector<int16_t>(500));
        source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = clip;
    }
    // A recorder is a local of the test body and is gone by now. It is unhooked first, because
    // setting the listener volume below is passed on to the output in use, and the world is torn
    // down only later.
    void TearDown() override {
        AudioOutput::Use(nullptr);
        AudioListener::SetVolume(1);
        AudioChannels::SetVolume(AudioChannel::Music, 1);
        AudioChannels::SetVolume(AudioChannel::Effects, 1);
    }
    World world;
    std::shared_ptr<const AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysFromTheStartInRealTimeUntilTheEnd) {
    world.RunFrames(1);
    source->Play();
    world.clock().SetTimeScale(0);  // behind the pause screen buttons still click
    // 15 frames of 1/60 s are 0.25 s, counted in real time although the time scale is 0.
    world.RunFrames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-3);
    source->Play();
    EXPECT_EQ(source->time(), 0) << "playing again restarts";
    EXPECT_EQ(source->playCount(), 2);
    // 30 frames are 0.5 s, the full length of the clip, so a source that does not loop has ended.
    world.RunFrames(30);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    world.RunFrames(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-3);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "hiding stops it";
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a hidden source plays nothing";
}

TEST_F(AudioSourceTest, EachChannelsVolumeScalesItsSourcesAsTheyPlay) {
    RecordingOutput out;
    AudioOutput::Use(&out);
    world.RunFrames(1);
    source->channel = AudioChannel::Music;
    source->volume = 0.5f;
    source->loop = true;
    AudioChannels::SetVolume(AudioChannel::Music, 0.4f);
    source->Play();
    // The device gets the product of source and channel volume: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(out.lastVolume, 0.2f);
    AudioChannels::SetVolume(AudioChannel::Effects, 0);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(out.lastVolume, 0.2f) << "the effects channel is not the music's";
    AudioChannels::SetVolume(AudioChannel::Music, 1);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(out.lastVolume, 0.5f) << "a playing source follows its channel at once";
    // Volumes below 0 are clamped to 0, not refused.
    AudioChannels::SetVolume(AudioChannel::Music, -2);
    EXPECT_EQ(AudioChannels::volume(AudioChannel::Music), 0.0f);
}

TEST_F(AudioSourceTest, TheDeviceHearsStartsChangesStopsAndTheListenerVolume) {
    RecordingOutput out;
    AudioOutput::Use(&out);
    // No volume was set in this test, so the recorder's -1 can only have been replaced when the
    // output was put in use: a new device is told the current listener volume at once.
    EXPECT_EQ(out.master, 1.0f);
    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0);
    EXPECT_EQ(out.master, 0.0f);

    world.RunFrames(1);
    source->loop = true;
    source->Play();
    source->pitch = 1.5f;  // the engine hum follows the speed
    world.RunFrames(1);
    // No frame runs between this and the checks, so the stop has to reach the device during the
    // call. With the start and the one update from the frame before, that makes three calls.
    world.Destroy(&source->gameObject());
    ASSERT_EQ(out.calls.size(), 3u);
    EXPECT_EQ(out.calls[0].substr(0, 6), "start ");
    EXPECT_NE(out.calls[0].find("beep loop"), std::string::npos);
    EXPECT_NE(out.calls[1].find("pitch 1.5"), std::string::npos);
    EXPECT_EQ(out.calls[2].substr(0, 5), "stop ");
}

}  // namespace
}  // namespace furrow
