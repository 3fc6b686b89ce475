/*
 * Drives the settings panel through button presses and key taps, first from the main menu and then
 * from the pause screen of a running level, and checks what each one changed. A change is followed
 * from the input to the stored preference, the caption on screen and the live audio, binding or
 * camera state. Key state, bindings and volumes are reached through static calls and outlive a
 * scene, so the fixtures put them back after each test. Steps within a test build on each other:
 * later expected values count from what earlier presses left.
 */
#include <gtest/gtest.h>

#include <string>

#include "GamePlayFixture.h"
#include "MainMenuFixture.h"
#include "game/gameplay/ActionKeys.h"
#include "game/gameplay/CameraLook.h"
#include "game/settings/ControlActions.h"
#include "game/settings/KeyBindingRows.h"
#include "game/settings/SettingsKeys.h"
#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Keys.h"
#include "platform/input/NavigationKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"

namespace furrow {
namespace {

using test::GamePlayFixture;
using test::MainMenuFixture;

// Starts each test with the menu open and the settings panel showing. TearDown runs before the
// member `f` is destroyed, so the defaults come back while the menu's world still exists.
class SettingsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f.Open();
        f.Press("SettingsBtn");
    }
    void TearDown() override {
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
        PlayerBindings().RestoreDefaults();
        AudioListener::SetVolume(1);
        AudioChannels::SetVolume(AudioChannel::Music, 1);
        AudioChannels::SetVolume(AudioChannel::Effects, 1);
    }
    // Name of the button holding the keyboard focus, or an empty string when none has it. The
    // panel and its SettingsKeys must exist, as neither lookup is checked.
    std::string Focused() {
        Button* b = f.Find("settingsPanel")->GetComponent<SettingsKeys>()->focus.focused();
        return b ? b->gameObject().name() : "";
    }
    MainMenuFixture f;
};

TEST_F(SettingsPanelTest, SlidersStepByTenStoreAndApplyAtOnceAndStopAtTheirEnds) {
    EXPECT_TRUE(f.Shown("pages.0"));
    EXPECT_FALSE(f.Shown("pages.2")) << "one page at a time";
    EXPECT_EQ(f.TextOf("valueText.MusicVolume"), "100 %");
    // Three steps of ten from 100 leave 70. The preference holds whole percent while the channel
    // takes a fraction, hence 70 against 0.7.
    for (int i = 0; i < 3; ++i) f.Press("DecreaseBtn.MusicVolume");
    EXPECT_EQ(Prefs::GetInt("MusicVolume"), 70);
    EXPECT_EQ(f.TextOf("valueText.MusicVolume"), "70 %");
    EXPECT_FLOAT_EQ(AudioChannels::volume(AudioChannel::Music), 0.7f);
    // Four presses from 70 give 80, 90, 100 and 100 again; the fourth is the one that tests the
    // upper end.
    f.Press("IncreaseBtn.MusicVolume");
    f.Press("IncreaseBtn.MusicVolume");
    f.Press("IncreaseBtn.MusicVolume");
    f.Press("IncreaseBtn.MusicVolume");
    EXPECT_EQ(Prefs::GetInt("MusicVolume"), 100) << "no further than 100 %";
    // Ten presses reach 0 from 100, and the eleventh must not go below it.
    for (int i = 0; i < 11; ++i) f.Press("DecreaseBtn.EffectsVolume");
    EXPECT_EQ(Prefs::GetInt("EffectsVolume"), 0);
    EXPECT_FLOAT_EQ(AudioChannels::volume(AudioChannel::Effects), 0);

    // Master and mute: mute silences, unmute gives back the master volume.
    f.Press("DecreaseBtn.MasterVolume");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
    f.Press("MuteBtn");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The slider still steps while muted, from 90 to 80, but nothing is heard of it. Unmuting then
    // gives 0.8, the value as it now stands, not the 0.9 from before the mute.
    f.Press("DecreaseBtn.MasterVolume");
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "a muted game stays silent";
    f.Press("MuteBtn");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);

    // The menu's music plays on the music channel.
    auto* music = f.Find("music")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->channel, AudioChannel::Music);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SettingsPanelTest, TheKeyboardWalksTheRowsStepsValuesAndGoesBack) {
    test::TapKey(f.world(), Key::Down);  // the focus takes the top-left button: the first tab
    test::TapKey(f.world(), Key::Down);  // the master volume row
    test::TapKey(f.world(), Key::Left);
    test::TapKey(f.world(), Key::Left);
    EXPECT_EQ(Prefs::GetInt("MasterVolume"), 80) << "Left on a slider row steps its value";
    test::TapKey(f.world(), Key::Right);
    EXPECT_EQ(Prefs::GetInt("MasterVolume"), 90);
    test::TapKey(f.world(), Key::Up);  // the tab above: Driving
    EXPECT_EQ(Focused(), "TabBtn.driving");
    // On a tab Right moves the focus sideways, where on a slider row it steps the value.
    test::TapKey(f.world(), Key::Right);
    EXPECT_EQ(Focused(), "TabBtn.controls");
    test::TapKey(f.world(), Key::Enter);
    EXPECT_TRUE(f.Shown("pages.2"));
    test::TapKey(f.world(), Key::Escape);
    EXPECT_TRUE(f.Shown("mainMenuPanel"));
    EXPECT_FALSE(f.DialogShown()) << "one Escape closes settings and does not ask to quit";
}

TEST_F(SettingsPanelTest, AKeyIsBoundByPressingItConflictsSwapAndDefaultsComeBack) {
    f.Press("TabBtn.controls");
    // Walked to with the arrows and picked with Enter: the Enter is not taken as its new key.
    test::TapKey(f.world(), Key::Down);
    test::TapKey(f.world(), Key::Down);
    test::TapKey(f.world(), Key::Down);
    // Has to hold before going on: the Enter below would otherwise start binding some other row's
    // key.
    ASSERT_EQ(Focused(), "BindBtn.reverse.0");
    test::TapKey(f.world(), Key::Enter);
    EXPECT_EQ(f.TextOf("BindBtn.reverse.0"), "...");
    test::TapKey(f.world(), Key::E);
    // A binding is stored as four comma-separated slots, with empty ones kept, so the text ends in
    // a comma when the fourth is free. The number ending a button's name is the slot's index: `.0`
    // replaced only the first key.
    EXPECT_EQ(Prefs::GetString("KeysReverse"), "E,S,PadDown,");
    EXPECT_EQ(f.TextOf("BindBtn.reverse.0"), "E");

    // D steers right: taken for accelerate, right gets accelerate's old Up.
    f.Press("BindBtn.accelerate.0");
    test::TapKey(f.world(), Key::D);
    EXPECT_EQ(Prefs::GetString("KeysAccelerate"), "D,W,PadUp,");
    // The swapped key lands in the slot that lost its own: D was the second key of steer right, so
    // Up stands second there.
    EXPECT_EQ(Prefs::GetString("KeysRight"), "Right,Up,PadRight,");
    EXPECT_EQ(f.TextOf("noticeText"),
              "D moved from Steer right to Accelerate; Steer right takes Up.");

    // Escape keeps the old key and leaves the panel open.
    f.Press("BindBtn.left.0");
    test::TapKey(f.world(), Key::Escape);
    EXPECT_EQ(KeyBindings::Format(PlayerBindings().Find("left")->keys), "Left,A,PadLeft,");
    EXPECT_TRUE(f.Shown("pages.2"));

    // A gamepad column takes pad buttons only.
    f.Press("BindBtn.left.3");
    test::TapKey(f.world(), Key::Q);
    EXPECT_EQ(f.TextOf("noticeText"), "This column takes a gamepad button.");
    // The refused Q did not end the wait, so PadX is taken without pressing the button again.
    test::TapKey(f.world(), Key::PadX);
    EXPECT_EQ(Prefs::GetString("KeysLeft"), "Left,A,PadLeft,PadX");
    // PadX was unhitch's third key. The slot it moved to was empty, so there is nothing to hand
    // back and unhitch keeps only H.
    EXPECT_EQ(Prefs::GetString("KeysUnhitch"), "H,,,") << "unhitch gave PadX up";

    // Nothing pressed for a while: nothing changes.
    f.Press("BindBtn.brake.1");
    // The wait counted in frames at 60 a second, plus two so that the time has surely run out.
    f.world().RunFrames(int(KeyBindingRows::kWaitSeconds * 60) + 2);
    EXPECT_EQ(f.TextOf("BindBtn.brake.1"), "-");

    f.Press("RestoreDefaultsBtn");
    EXPECT_EQ(Prefs::GetString("KeysAccelerate"), "Up,W,PadUp,");
    EXPECT_EQ(Prefs::GetString("KeysUnhitch"), "H,,PadX,");
    EXPECT_EQ(f.TextOf("BindBtn.accelerate.0"), "Up");
}

// The inner block destroys the menu with its panel still open. Busy is static, so a panel that did
// not clear it on the way out would keep it set for the next scene.
TEST(SettingsKeys, APanelGoneWithItsSceneLeavesTheMenuKeysFree) {
    {
        MainMenuFixture f;
        f.Open();
        f.Press("SettingsBtn");
        EXPECT_TRUE(SettingsKeys::Busy(-1));
    }
    EXPECT_FALSE(SettingsKeys::Busy(-1));
}

// Each test builds its level as a local, so the level is already gone when TearDown restores the
// keys and bindings.
class PauseSettingsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
        PlayerBindings().RestoreDefaults();
    }
};

TEST_F(PauseSettingsTest, ThePauseScreenOpensSettingsAndEscapeComesBackToIt) {
    GamePlayFixture g("checkpoint", 0);
    g.Run(0.5);
    test::TapKey(*g.world, Key::P);
    ASSERT_TRUE(g.gc().pauseScreen->activeInHierarchy());
    GameObject* settings = g.world->Find("pauseSettingsPanel");
    ASSERT_NE(settings, nullptr);
    // The pad's B braked on the way here; that press does not close the panel as it opens.
    NavigationKeys::Current().Press(NavigationKeys::Key::Back);
    g.world->Find("pauseScreen/SettingsBtn")->GetComponent<Button>()->Press();
    g.Run(0.1);
    EXPECT_TRUE(settings->activeInHierarchy());
    // P binds, it does not resume: pause moves to K.
    g.world->Find("TabBtn.controls")->GetComponent<Button>()->Press();
    g.Run(0.1);
    g.world->Find("BindBtn.pause.0")->GetComponent<Button>()->Press();
    g.Run(0.1);
    test::TapKey(*g.world, Key::K);
    EXPECT_EQ(Prefs::GetString("KeysPause"), "K,,PadStart,");
    // K is a pause key from this moment, yet the tap that bound it must not resume the game as
    // well.
    EXPECT_EQ(g.world->clock().timeScale(), 0);
    // Escape also works as a pause key, so this one press must close the settings without resuming
    // the level too.
    test::TapKey(*g.world, Key::Escape);
    EXPECT_FALSE(settings->activeInHierarchy());
    EXPECT_TRUE(g.gc().pauseScreen->activeInHierarchy()) << "back on the pause screen";
    EXPECT_EQ(g.world->clock().timeScale(), 0);
    EXPECT_NE(g.world->Find("bindingsText")->GetComponent<Text>()->text().find("Pause K/Esc"),
              std::string::npos);
    test::TapKey(*g.world, Key::P);
    EXPECT_TRUE(g.gc().pauseScreen->activeInHierarchy()) << "P is no longer a pause key";
    test::TapKey(*g.world, Key::K);
    EXPECT_FALSE(g.gc().pauseScreen->activeInHierarchy());
    EXPECT_EQ(g.world->clock().timeScale(), 1);
}

TEST_F(PauseSettingsTest, CameraKeysStepTheViewAndLookRoundAndResetPressesTheShownButton) {
    GamePlayFixture g("checkpoint", 0);
    g.Run(0.5);
    auto* cam = g.gc().vehicleCamera->GetComponent<FollowCamera>();
    auto* keys = g.world->Find("HUD")->GetComponent<ActionKeys>();
    ASSERT_TRUE(cam && keys);
    // Read before the first press, since each view is a factor of this normal distance.
    const float distance = cam->distance;
    test::TapKey(*g.world, Key::C);
    EXPECT_FLOAT_EQ(cam->distance, distance * ActionKeys::kViews[1]);
    test::TapKey(*g.world, Key::C);
    test::TapKey(*g.world, Key::C);
    EXPECT_NEAR(cam->distance, distance, 1e-4) << "three presses come round to the normal view";

    // Look left with Q: the camera swings round to its stop, and back behind once let go; the
    // inverted look turns the other way.
    Keys& held = Keys::Current();
    // Held down instead of tapped, because the view turns only as long as the key is down.
    held.Press(Key::Q);
    g.Run(1);
    EXPECT_FLOAT_EQ(cam->orbitDegrees, -CameraLook::kMaxDegrees);
    held.Release(Key::Q);
    g.Run(1);
    EXPECT_FLOAT_EQ(cam->orbitDegrees, 0);
    CameraLook::invert = true;
    held.Press(Key::Q);
    g.Run(1);
    // Set back before the check because the flag is static and would carry over into other tests.
    // No frame runs in between, so the orbit still shows the inverted turn.
    CameraLook::invert = false;
    held.Release(Key::Q);
    EXPECT_FLOAT_EQ(cam->orbitDegrees, CameraLook::kMaxDegrees);
    g.Run(1);

    // Reset position acts only while its button is shown (after the first route point).
    GameObject* fader = g.gc().fader;
    ASSERT_FALSE(g.gc().resetPosBtn->activeInHierarchy());
    test::TapKey(*g.world, Key::R);
    EXPECT_FALSE(fader->activeSelf());
    // Shown by hand, which spares driving to a route point. The fader turning active is the sign
    // that the key pressed the button.
    g.gc().resetPosBtn->SetActive(true);
    test::TapKey(*g.world, Key::R);
    EXPECT_TRUE(fader->activeSelf()) << "reset position ran";
}

}  // namespace
}  // namespace furrow
