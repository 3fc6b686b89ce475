/*
 * Runs the game headless for one frame on a data folder filled beforehand, then checks the sound,
 * steering and key settings that the run leaves behind. Each test saves its values through a
 * Store, lets go of it, and passes the same folder to RunGame. The settings are read from
 * process-wide state that outlives the run, so each test puts back what it changed for the tests
 * that follow.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "game/settings/ControlActions.h"
#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// What the player set in an earlier run holds from the first frame, whether the game starts at
// the consent step or straight in a level.
TEST(GameStart, AStoredMuteSilencesTheGameFromTheStart) {
    Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / ("furrow-start-" + std::to_string(::getpid()));
    for (const char* level : {"", "checkpoint:0"}) {
        SCOPED_TRACE(std::string("--level ") + level);
        // A fresh folder for each pass, so nothing saved by the first run can affect the second.
        fs::remove_all(dir);
        {
            std::string error;
            auto store = Store::Open(dir, error);
            ASSERT_TRUE(store) << error;
            store->SetString("isMuted", "true");
            store->Save();
        }
        // Starts from full volume, so the 0 found afterwards must come from this run and not from
        // the previous pass.
        AudioListener::SetVolume(1);
        CommandLine options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = dir.string();
        options.level = level;
        EXPECT_EQ(RunGame(options), 0);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    }
    fs::remove_all(dir);
    AudioListener::SetVolume(1);
}

// Volumes, steering and keys set in an earlier run are in effect from the first frame.
TEST(GameStart, StoredSoundSteeringAndKeysHoldFromTheStart) {
    Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / ("furrow-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        std::string error;
        auto store = Store::Open(dir, error);
        ASSERT_TRUE(store) << error;
        store->SetString("isMuted", "false");
        store->SetInt("MasterVolume", 40);
        store->SetInt("MusicVolume", 20);
        store->SetInt("SteeringSensitivity", 130);
        // Two of the four slots are empty, and the check below expects them to keep their places.
        store->SetString("KeysCamera", "V,,PadLeftShoulder,");
        store->Save();
    }
    CommandLine options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = dir.string();
    options.level = "checkpoint:0";
    EXPECT_EQ(RunGame(options), 0);
    // Volumes are stored as percentages and used as fractions, so 40 becomes 0.4. Sensitivity
    // scales alike, 130 to 1.3.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(AudioChannels::volume(AudioChannel::Music), 0.2f);
    EXPECT_FLOAT_EQ(DeviceInput::steeringSensitivity(), 1.3f);
    EXPECT_EQ(KeyBindings::Format(PlayerBindings().Find("camera")->keys), "V,,PadLeftShoulder,");
    fs::remove_all(dir);
    AudioListener::SetVolume(1);
    AudioChannels::SetVolume(AudioChannel::Music, 1);
    DeviceInput::SetSteeringSensitivity(1);
    PlayerBindings().RestoreDefaults();
}

}  // namespace
}  // namespace furrow
