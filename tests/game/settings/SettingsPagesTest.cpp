/*
 * Checks the settings options from raw number to effect: a value is brought into range, stored
 * under the option's key and applied to sound, steering or key bindings. The plain tests look at
 * options alone, while the fixture tests attach an in-memory store and then read the live audio
 * and input state. That state is shared by the whole process, so the fixture puts it back to
 * defaults after each test. Stored values written directly through Prefs take effect only once an
 * apply function is called, whereas StoreValue stores and applies in one call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/settings/ControlActions.h"
#include "game/settings/SettingsPages.h"
#include "game/settings/SoundVolumes.h"
#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/DeviceInput.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

// Finds an option by name on any page. An unknown name fails the test but does not stop it, so the
// first option is returned to keep the reference valid.
const SettingOption& Option(const std::string& name) {
    for (const SettingsPage& page : SettingsPages())
        for (const SettingOption& o : page.options)
            if (o.name == name) return o;
    ADD_FAILURE() << "no option " << name;
    return SettingsPages()[0].options[0];
}

class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Use(store.get()); }
    // The store is detached first; then everything the settings can change is set back, since
    // volumes, sensitivity and bindings would otherwise carry over into the next test.
    void TearDown() override {
        Prefs::Use(nullptr);
        AudioListener::SetVolume(1);
        AudioChannels::SetVolume(AudioChannel::Music, 1);
        AudioChannels::SetVolume(AudioChannel::Effects, 1);
        DeviceInput::SetSteeringSensitivity(1);
        PlayerBindings().RestoreDefaults();
    }
    std::unique_ptr<Store> store = Store::InMemory();
};

// Three rules by kind. A slider rounds to the nearest step and is clamped: with step 10, 74 gives
// 70, 75 gives 80, and 999 stops at 150. A toggle turns 5 into 1. A choice wraps both ways: of
// three entries, 3 gives 0 and -1 gives 2.
TEST(SettingOption, ValuesAreBroughtOntoTheirRangeAndSteps) {
    SettingOption slider;
    slider.minValue = 50;
    slider.maxValue = 150;
    slider.step = 10;
    SettingOption toggle;
    toggle.kind = SettingOption::Kind::Toggle;
    SettingOption choice;
    choice.kind = SettingOption::Kind::Choice;
    choice.choices = {"Low", "Medium", "High"};
    struct Case {
        // A reference, so the options above must outlive the table.
        const SettingOption& option;
        int value, expected;
    } cases[] = {
        {slider, 70, 70}, {slider, 74, 70}, {slider, 75, 80}, {slider, -3, 50}, {slider, 999, 150},
        {toggle, 5, 1},   {toggle, 0, 0},   {choice, 3, 0},   {choice, -1, 2},  {choice, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.option.Normalised(c.value), c.expected) << c.value;
    EXPECT_EQ(Option("MusicVolume").Caption(70), "70 %");
    EXPECT_EQ(choice.Caption(2), "High");
}

TEST(SettingOption, EveryOptionHasItsOwnNameAndSavedGameKey) {
    std::set<std::string> names, keysSeen;
    for (const SettingsPage& page : SettingsPages())
        for (const SettingOption& o : page.options) {
            // The second part of insert's result is false for a duplicate, which would mean two
            // options sharing one name or, below, one stored value.
            EXPECT_TRUE(names.insert(o.name).second) << o.name;
            EXPECT_TRUE(keysSeen.insert(o.key).second) << o.key;
            // The mute flag is stored under this key as text, so an option using it would
            // overwrite the flag.
            EXPECT_NE(o.key, "isMuted");
            EXPECT_NE(o.key, "Controls");
        }
    // A binding's key is "Keys" followed by the action's name with a capital first letter.
    EXPECT_EQ(Option("resetPosition").key, "KeysResetPosition");
}

TEST_F(StoredSettingsTest, WhatIsStoredIsAppliedAtStartAndOutOfRangeValuesAreTamed) {
    Prefs::SetInt("MasterVolume", 60);
    Prefs::SetInt("MusicVolume", 30);
    // Above the range on purpose: it is clamped to 100 and so applied as 1.0.
    Prefs::SetInt("EffectsVolume", 250);
    // Rounded to the step before it is applied: 73 becomes 70, hence 0.7 below.
    Prefs::SetInt("SteeringSensitivity", 73);
    // Each entry is a list of key slots, each closed by a comma; two commas in a row are an empty
    // slot, and it must survive the round trip.
    Prefs::SetString("KeysPause", "K,,PadBack,");
    // "Jump" is not a key that can be read. The whole entry is then dropped, not just that slot,
    // so PadLeft comes back from the defaults.
    Prefs::SetString("KeysLeft", "Left,A,Jump,");
    ApplyStoredSettings();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f) << "isMuted absent: sound on";
    EXPECT_FLOAT_EQ(AudioChannels::volume(AudioChannel::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioChannels::volume(AudioChannel::Effects), 1.0f);
    EXPECT_FLOAT_EQ(DeviceInput::steeringSensitivity(), 0.7f);
    EXPECT_EQ(KeyBindings::Format(PlayerBindings().Find("pause")->keys), "K,,PadBack,");
    EXPECT_EQ(KeyBindings::Format(PlayerBindings().Find("left")->keys), "Left,A,PadLeft,")
        << "an unreadable entry keeps the defaults";

    // Mute silences everything and gives back the master volume, not full volume.
    Prefs::SetString("isMuted", "true");
    // Needed because writing through Prefs only changes the store; this reads the flag and the
    // master volume again.
    SoundVolumes::ApplyListener();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    Prefs::SetString("isMuted", "false");
    SoundVolumes::ApplyListener();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    // 47 is rounded to 50, and that one value is returned, stored and heard.
    EXPECT_EQ(StoreValue(Option("MasterVolume"), 47), 50);
    EXPECT_EQ(Prefs::GetInt("MasterVolume"), 50);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f) << "a change applies at once";
}

TEST_F(StoredSettingsTest, AFreshSaveGameHasTheDefaultsAndRestoringDefaultsStoresThem) {
    ApplyStoredSettings();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_FLOAT_EQ(DeviceInput::steeringSensitivity(), 1);
    EXPECT_FALSE(Prefs::HasKey("MasterVolume")) << "starting stores nothing";
    // Moves the camera away from its default first, so that finding C in the store below shows a
    // real restore.
    PlayerBindings().Assign("camera", 0, Key::V);
    RestoreDefaultBindings();
    EXPECT_EQ(Prefs::GetString("KeysCamera"), "C,,PadRightShoulder,");
    EXPECT_EQ(Prefs::GetString("KeysAccelerate"), "Up,W,PadUp,");
    // The summary lists the keyboard keys only: PadUp is bound to Drive but does not appear.
    EXPECT_EQ(BindingsSummary(),
              "Drive Up/W   Reverse Down/S   Left Left/A   Right Right/D   Brake Space   Reset R"
              "   Camera C   Look Q/E   Unhitch H   Pause P/Esc");
}

}  // namespace
}  // namespace furrow
