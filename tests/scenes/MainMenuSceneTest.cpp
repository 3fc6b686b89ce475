/*
 * Works the built main menu as a player does, by button name and frame by frame, and checks both
 * what is shown and what is stored in Prefs. Each test makes a MainMenuFixture, which brings an
 * empty in-memory store and a local ad network. Values the menu must find at its start are stored
 * before Open(), which loads the scene; values that change during a visit are stored after it.
 * With "FirstTimePlayed" set to "True", Play leads to the weather panel instead of the loading
 * screen, so most longer walks begin by storing it. Press() runs one frame, so a check after it
 * sees the menu's answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MainMenuFixture.h"
#include "game/flow/AccessOptions.h"
#include "game/flow/Loading.h"
#include "game/flow/SaveKeys.h"
#include "game/menu/LevelSelectionBtnController.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/ModeSelectionBtnController.h"
#include "game/menu/SkinSelection.h"
#include "platform/audio/AudioListener.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/device/Device.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuIcons.h"

namespace furrow {
namespace {

using test::Fill;
using test::MainMenuFixture;

TEST(MainMenu, FirstPlayGoesStraightToFarmingLevelOneAndLaterPlaysAskForTheWeather) {
    MainMenuFixture f;
    f.Open();
    EXPECT_TRUE(f.Shown("mainMenuPanel"));
    EXPECT_TRUE(f.Press("PlayBtn"));
    EXPECT_EQ(Prefs::GetString(keys::kFirstTimePlayed), "True");
    EXPECT_EQ(Prefs::GetString(keys::kSelectedMode), "farming");
    EXPECT_EQ(Prefs::GetString(keys::kSelectedWeather), "sunny");
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedLevel), 0);
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 0);
    EXPECT_EQ(Prefs::GetInt("farmingUnlocked0"), 1);
    EXPECT_TRUE(f.Shown("loadingPanel"));
    EXPECT_EQ(f.menu->loadingPanel->GetComponent<Loading>()->sceneName, "GamePlay");
    EXPECT_TRUE(f.Shown("mainMenuPanel")) << "the main panel stays under the loading screen";

    // The scene is loaded again over the same store, so the "True" that the first Play wrote is
    // what now sends Play to the weather panel.
    f.Reload();
    EXPECT_TRUE(f.Press("PlayBtn"));
    EXPECT_TRUE(f.Shown("weatherSelectionPanel"));
    EXPECT_FALSE(f.Shown("mainMenuPanel"));
    EXPECT_FALSE(f.Shown("loadingPanel"));
}

TEST(MainMenu, CreationDefaultsComeBackOnEveryVisit) {
    MainMenuFixture f;
    f.Open();
    // 7 is neither the expected 1 nor an absent key, so reading 1 after the reload shows that the
    // menu's start wrote it, whatever was stored before.
    for (const char* key : {"Unlockedfarming", "Unlockedfreemode", "VehiclePurchased0",
                            "tractor0SkinUnlocked0", "tractor4SkinUnlocked0"})
        Prefs::SetInt(key, 7);
    Prefs::SetInt(keys::kTempVS, 3);
    f.Reload();
    for (const char* key : {"Unlockedfarming", "Unlockedfreemode", "VehiclePurchased0",
                            "tractor0SkinUnlocked0", "tractor4SkinUnlocked0"})
        EXPECT_EQ(Prefs::GetInt(key), 1) << key;
    EXPECT_EQ(Prefs::GetInt(keys::kTempVS), 0);
}

// The back table: from each panel, Back opens the one before it.
struct BackCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char* name;
    std::vector<const char*> presses;  // from the main panel, with "FirstTimePlayed" set
    const char* mode;                  // stored before the presses
    // The one panel that may be open once Back has been pressed.
    const char* openAfterBack;
};

class MainMenuBack : public ::testing::TestWithParam<BackCase> {};

// Walks from the main panel through the case's presses, then presses Back once. The stored mode
// and the first-play flag go in before Open() so that the menu starts from them.
TEST_P(MainMenuBack, OpensThePanelBefore) {
    const BackCase& c = GetParam();
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    Prefs::SetString(keys::kSelectedMode, c.mode);
    f.Open();
    // Press() returns false when the button refuses, so a broken way in stops here and is not
    // blamed on Back.
    for (const char* p : c.presses) ASSERT_TRUE(f.Press(p)) << p;
    ASSERT_TRUE(f.Press("BackBtn"));
    EXPECT_TRUE(f.Shown(c.openAfterBack));
    // Counting the open panels catches a Back that opens the right panel but leaves the one it
    // came from open as well, which the check above would miss.
    int open = 0;
    for (GameObject* p :
         {f.menu->mainMenuPanel, f.menu->weatherSelectionPanel, f.menu->modeSelectionPanel,
          f.menu->levelSelectionPanel, f.menu->vehicleSelectionPanel, f.menu->settingsPanel,
          f.menu->skinSelectionPanel})
        open += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(open, 1) << "one panel at a time";
}

// The two garage rows differ in the way in: checkpoint passes through the level panel, so Back
// returns there, while freemode goes from the mode panel straight to the garage, so Back must skip
// the levels.
INSTANTIATE_TEST_SUITE_P(
    Panels, MainMenuBack,
    ::testing::Values(
        BackCase{"weather", {"PlayBtn"}, "farming", "mainMenuPanel"},
        BackCase{"mode", {"PlayBtn", "WeatherBtn.snow"}, "farming", "weatherSelectionPanel"},
        BackCase{"level",
                 {"PlayBtn", "WeatherBtn.snow", "ModeBtn.transport"},
                 "farming",
                 "modeSelectionPanel"},
        BackCase{"garage",
                 {"PlayBtn", "WeatherBtn.snow", "ModeBtn.checkpoint", "LevelBtn.0"},
                 "farming",
                 "levelSelectionPanel"},
        BackCase{"garageFreeMode",
                 {"PlayBtn", "WeatherBtn.snow", "ModeBtn.freemode"},
                 "farming",
                 "modeSelectionPanel"},
        BackCase{"settings", {"SettingsBtn"}, "farming", "mainMenuPanel"},
        BackCase{
            "skins",
            {"PlayBtn", "WeatherBtn.snow", "ModeBtn.checkpoint", "LevelBtn.0", "SelectSkinBtn"},
            "farming",
            "vehicleSelectionPanel"}),
    [](const auto& p) { return std::string(p.param.name); });

// Asks the question twice in one visit: No must leave the menu open with no quit requested, and
// must not keep the second Back from asking again, where Yes does request the quit.
TEST(MainMenu, BackOnTheMainPanelAsksBeforeQuittingAndNoKeepsTheMenu) {
    MainMenuFixture f;
    f.Open();
    ASSERT_TRUE(f.Press("BackBtn"));
    ASSERT_TRUE(f.DialogShown());
    EXPECT_EQ(MainMenuPopUp::instance->headingText->text(), "Exit");
    EXPECT_EQ(MainMenuPopUp::instance->instructionText->text(), " Sure! you want to quit ?");
    MainMenuPopUp::instance->negativeButton->Press();
    EXPECT_FALSE(f.DialogShown());
    EXPECT_TRUE(f.Shown("mainMenuPanel"));
    EXPECT_FALSE(f.world().quitRequested());
    f.Press("BackBtn");
    MainMenuPopUp::instance->positiveButton->Press();
    EXPECT_TRUE(f.world().quitRequested());
}

// Calls MenuKeys::Back() directly in three states. With the settings open it returns to the main
// panel; with a question open it answers that and leaves the panel beneath alone; on the loading
// screen it does nothing, so no question can appear there.
TEST(MainMenu, TheBackKeyAnswersAnOpenQuestionAndIsIgnoredWhileLoading) {
    MainMenuFixture f;
    f.Open();
    auto* keys = f.menu->gameObject().GetComponent<MenuKeys>();
    f.Press("SettingsBtn");
    keys->Back();
    EXPECT_TRUE(f.Shown("mainMenuPanel")) << "Back acts as the open panel's back button";
    f.Press("PrivacyBtn");
    ASSERT_TRUE(f.DialogShown());
    keys->Back();
    EXPECT_FALSE(f.DialogShown()) << "the question is answered No";
    EXPECT_TRUE(f.Shown("mainMenuPanel"));
    f.Press("PlayBtn");  // first run: the loading screen
    ASSERT_TRUE(f.Shown("loadingPanel"));
    keys->Back();
    EXPECT_FALSE(f.DialogShown()) << "no exit question over the loading screen";
}

TEST(MainMenu, KeyboardFocusWalksTheButtonsAndEnterPresses) {
    MainMenuFixture f;
    f.Open();
    auto* keys = f.menu->gameObject().GetComponent<MenuKeys>();
    // Moves are made within this scope, which is asked for once, while the main panel is open, and
    // is used for the whole walk.
    GameObject* scope = keys->Scope();
    ASSERT_NE(scope, nullptr);
    keys->focus.Move(*scope, UiFocus::Direction::Down);
    // The loop below dereferences focused(), so the first move must have given the focus to some
    // button.
    ASSERT_NE(keys->focus.focused(), nullptr);
    // Walk down the left column to the settings button, then press it.
    for (int i = 0; i < 8 && keys->focus.focused()->gameObject().name() != "SettingsBtn"; ++i)
        keys->focus.Move(*scope, UiFocus::Direction::Down);
    // The walk gives up after eight more moves, so a settings button that cannot be reached fails
    // here instead of looping for ever.
    ASSERT_EQ(keys->focus.focused()->gameObject().name(), "SettingsBtn");
    EXPECT_TRUE(keys->focus.Press());
    EXPECT_TRUE(f.Shown("settingsPanel"));
    // The press above went through the focus and not through the fixture's Press(), which runs a
    // frame of its own, so one is run here before the focus is looked at.
    f.world().RunFrames(1);
    EXPECT_EQ(keys->focus.focused(), nullptr) << "a hidden button loses the focus";
}

TEST(MainMenu, TheLevelPanelShowsTheLocksOfTheModeJustChosen) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    // Only levels 1 and 2 are stored as unlocked. Level 0 is left out on purpose: the menu has to
    // open it by itself.
    Prefs::SetInt("checkpointUnlocked1", 1);
    Prefs::SetInt("checkpointUnlocked2", 1);
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.checkpoint");
    // Looks the button up at each call, because the same level buttons serve every mode and their
    // locks change when another mode is chosen.
    auto locked = [&f](int i) { return f.menu->levels[size_t(i)]->isLocked; };
    EXPECT_FALSE(locked(0));
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(locked(3));
    // temp is one more than the index of the highlighted level: with levels 0, 1 and 2 open it is
    // 3, and the level that pulses is levels[2]. For transport below, with level 0 alone open, it
    // is 1.
    EXPECT_EQ(f.menu->temp, 3) << "the highest unlocked level is the one that pulses";
    // Back leads to the mode panel, so the second mode is chosen within the same visit.
    // Checkpoint's unlocked levels 1 and 2 must not carry over to transport.
    f.Press("BackBtn");
    f.Press("ModeBtn.transport");
    EXPECT_FALSE(locked(0)) << "level 0 of every mode is unlocked";
    EXPECT_EQ(Prefs::GetInt("transportUnlocked0"), 1);
    EXPECT_TRUE(f.menu->levels[2]->lockImage->activeSelf() ||
                !f.menu->levels[2]->gameObject().activeSelf())
        << "transport's level 3 is locked (or the mode has no such level)";
    EXPECT_EQ(f.menu->temp, 1);
}

// The level to play next is marked by a badge, not the pulse alone, so reduced motion (the pulse
// holding still) and a player who tells no colours apart both still find it.
TEST(MainMenu, TheNextLevelCarriesABadgeAndReducedMotionHoldsItsPulseStill) {
    for (bool still : {false, true}) {
        SCOPED_TRACE(still ? "reduced motion" : "moving");
        MainMenuFixture f;
        // Set before Open(), so the pulse is already under this setting when the level panel
        // appears. The call is static and not tied to the fixture's world, so a new fixture alone
        // does not undo it.
        TweenAnimation::SetStill(still);
        Prefs::SetString(keys::kFirstTimePlayed, "True");
        Prefs::SetInt("checkpointUnlocked1", 1);
        Prefs::SetInt("checkpointUnlocked2", 1);
        f.Open();
        f.Press("PlayBtn");
        f.Press("WeatherBtn.sunny");
        f.Press("ModeBtn.checkpoint");
        // Levels 0 to 2 are open, so the badge belongs on index 2 alone: not on the open levels
        // before it, nor on the locked ones after it.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.menu->levels[size_t(i)]->nextMark->activeInHierarchy(), i == 2) << i;
        GameObject& next = f.menu->levels[2]->gameObject();
        // One frame could catch the pulse at its resting size, so the largest scale over 40 frames
        // is taken. Held still, that peak is exactly 1; moving, it must pass 1.02 at some frame.
        float largest = 0;
        for (int frame = 0; frame < 40; ++frame) {
            f.world().RunFrames(1);
            largest = std::max(largest, next.transform().localScale().x);
        }
        if (still) {
            EXPECT_FLOAT_EQ(largest, 1);
        } else {
            EXPECT_GT(largest, 1.02f);
        }
        // Puts motion back for the tests that run after this one. The checks above are EXPECTs,
        // which do not leave the loop body, so a failed one still gets here.
        TweenAnimation::SetStill(false);
    }
}

TEST(MainMenu, ALockedLevelUnlocksForOneWatchedAdvertAndBecomesTheHighlightedOne) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.checkpoint");
    // Nothing is stored for checkpoint, so level 0 alone is open and level 1 is the first locked
    // one.
    ASSERT_TRUE(f.menu->levels[1]->isLocked);
    f.Press("LevelBtn.1");
    EXPECT_TRUE(f.Shown("levelSelectionPanel")) << "a locked level does not open the garage";
    ASSERT_TRUE(f.DialogShown());
    EXPECT_EQ(MainMenuPopUp::instance->instructionText->text(),
              "Would you like to unlock this level by watching an AD?");
    // Presses Yes, lets the advert run a little over five seconds, closes it and runs another half
    // second, so the reward has had time to arrive when the store is read below.
    f.WatchAdvertFromQuestion();
    EXPECT_EQ(Prefs::GetInt("checkpointUnlocked1"), 1);
    EXPECT_FALSE(f.menu->levels[1]->isLocked);
    EXPECT_FALSE(f.menu->levels[1]->lockImage->activeSelf());
    // Levels 0 and 1 are now open, so temp is 2 and levels[1] is highlighted, without the panel
    // being left and opened again.
    EXPECT_EQ(f.menu->temp, 2) << "the highlighted level is recomputed at once";
    EXPECT_FALSE(f.DialogShown());
    // Compared with 1 and not with 0, since nothing here has stored this key and 1 is the value
    // that marks a level as unlocked.
    EXPECT_NE(Prefs::GetInt("checkpointUnlocked2"), 1) << "exactly the one level";
}

TEST(MainMenu, ALockedModeUnlocksForOneWatchedAdvert) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    Prefs::SetInt("Unlockedtransport", 0);  // after the menu's start stored every mode unlocked
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    // The 0 was stored after Open(), so finding the button locked shows that the menu reads the
    // mode's lock again on the way to this panel.
    auto* mode = f.Find("ModeBtn.transport")->GetComponent<ModeSelectionBtnController>();
    ASSERT_TRUE(mode && mode->isLocked);
    EXPECT_TRUE(mode->lockImage->activeSelf());
    f.Press("ModeBtn.transport");
    EXPECT_TRUE(f.Shown("modeSelectionPanel")) << "a locked mode does not open its levels";
    ASSERT_TRUE(f.DialogShown());
    EXPECT_EQ(MainMenuPopUp::instance->instructionText->text(),
              "Would you like to unlock this mode by watching an AD?");
    f.WatchAdvertFromQuestion();
    EXPECT_EQ(Prefs::GetInt("Unlockedtransport"), 1);
    // Read through the pointer taken before the advert, with no reload between, so the unlock has
    // to update the button in place.
    EXPECT_FALSE(mode->isLocked);
    EXPECT_FALSE(mode->lockImage->activeSelf());
    EXPECT_FALSE(f.DialogShown());
    f.Press("ModeBtn.transport");
    EXPECT_EQ(Prefs::GetString(keys::kSelectedMode), "transport");
    EXPECT_TRUE(f.Shown("levelSelectionPanel"));
}

TEST(MainMenu, WithNoAdvertALockedLevelShowsTheNoticeAndStoresNothing) {
    AdNetworkSettings s = test::FastNetwork();
    // Both rewarded formats are emptied, so neither can supply the advert in place of the other.
    // The settings must be complete before the fixture is made, because its constructor takes
    // them.
    test::Apply(s, AdFormat::Rewarded, Fill::NoFill);
    test::Apply(s, AdFormat::RewardedInterstitial, Fill::NoFill);
    MainMenuFixture f(s);
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.checkpoint");
    f.Press("LevelBtn.1");
    EXPECT_FALSE(f.DialogShown());
    EXPECT_TRUE(f.Shown("rewardNotAvailablePopUp"));
    EXPECT_NE(Prefs::GetInt("checkpointUnlocked1"), 1);
    // One Back closes the notice and no more; the level panel beneath must still be open
    // afterwards.
    f.menu->gameObject().GetComponent<MenuKeys>()->Back();
    EXPECT_FALSE(f.Shown("rewardNotAvailablePopUp")) << "Back closes the notice first";
    EXPECT_TRUE(f.Shown("levelSelectionPanel"));
}

// Follows one purchase through the garage, then walks the arrows to both ends. Cash is written to
// the store while the garage is open, so each press on Buy has to work from the stored amount.
TEST(MainMenu, AGarageOfTractorsBoughtWithCoinsOnly) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.freemode");
    ASSERT_TRUE(f.Shown("vehicleSelectionPanel"));
    f.Press("VehicleBtn.1");
    EXPECT_EQ(f.TextOf("priceText"), "1500$");
    EXPECT_FALSE(f.Shown("PlayBtn")) << "a tractor not owned cannot be played";
    // One coin short of the price of 1500. The refused purchase must leave both the cash and the
    // ownership as they were.
    Prefs::SetInt(keys::kCash, 1499);
    f.Press("PurchaseBtnVS");
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 1499);
    EXPECT_NE(Prefs::GetInt("VehiclePurchased1"), 1);
    EXPECT_TRUE(f.DialogShown()) << "the player is told the coins fall short";
    MainMenuPopUp::instance->negativeButton->Press();
    // Exactly the price is enough: 1500 - 1500 leaves 0, which the coin counter must show too.
    Prefs::SetInt(keys::kCash, 1500);
    f.Press("PurchaseBtnVS");
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 0);
    EXPECT_EQ(f.TextOf("coinsText"), "0");
    EXPECT_EQ(Prefs::GetInt("VehiclePurchased1"), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 0) << "buying does not select";
    f.Press("SelectBtnVehicleSelection");
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 1);
    EXPECT_TRUE(f.Shown("PlayBtn"));

    // Arrows: previous disabled exactly at 0, next exactly at 4. The tractor in view sets the
    // buttons as a tap on its entry does: a locked one shows its price and Buy, never Select or
    // Play; Play only while the selected tractor (1) is in view.
    const auto buttonsFor = [&f](int at) {
        SCOPED_TRACE("tractor " + std::to_string(at));
        // Tractor 0 is owned from the start and tractor 1 was bought above; 2, 3 and 4 are still
        // locked.
        const bool owned = at <= 1;
        EXPECT_EQ(f.Shown("PurchaseBtnVS"), !owned);
        EXPECT_EQ(f.Shown("SelectBtnVehicleSelection"), owned);
        EXPECT_EQ(f.Shown("PlayBtn"), at == 1);
        // kTempVS is compared for owned tractors only; nothing is expected of it while a locked
        // one is in view.
        if (owned) {
            EXPECT_EQ(Prefs::GetInt(keys::kTempVS), at);
        }
    };
    // Starts at tractor 1, so three presses reach tractor 4. The other three meet the disabled
    // arrow and must neither run past the end nor wrap round to 0.
    for (int i = 0; i < 6; ++i) {
        f.Press("NextVehicleSelectionBtn");
        buttonsFor(f.menu->vehicleSelectionIndex);
        // Tractor 2 is reached by arrow here and never tapped, so its price shows that the arrows
        // refresh the label as well as the buttons.
        if (f.menu->vehicleSelectionIndex == 2) {
            EXPECT_EQ(f.TextOf("priceText"), "3500$");
        }
    }
    EXPECT_EQ(f.menu->vehicleSelectionIndex, 4);
    EXPECT_FALSE(f.menu->nextBtnVehicleSelection->interactable);
    EXPECT_TRUE(f.menu->previousBtnVehicleSelection->interactable);
    // Buy is for the tractor in view: 0 coins do not cover tractor 4.
    f.Press("PurchaseBtnVS");
    EXPECT_TRUE(f.DialogShown());
    EXPECT_NE(Prefs::GetInt("VehiclePurchased4"), 1);
    MainMenuPopUp::instance->negativeButton->Press();
    // Four presses lead from 4 back to 0. The last two rounds skip the disabled arrow but check
    // the buttons again, which must not have changed.
    for (int i = 0; i < 6; ++i) {
        if (f.menu->previousBtnVehicleSelection->interactable)
            f.Press("PreviousVehicleSelectionBtn");
        buttonsFor(f.menu->vehicleSelectionIndex);
    }
    EXPECT_EQ(f.menu->vehicleSelectionIndex, 0);
    EXPECT_FALSE(f.menu->previousBtnVehicleSelection->interactable);
    // Tractor 1 is still the selected one, so Play is hidden at 0 until Select is pressed.
    f.Press("SelectBtnVehicleSelection");
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 0) << "Select takes the tractor in view";
    EXPECT_TRUE(f.Shown("PlayBtn"));
}

TEST(MainMenu, TheTourVisitsEveryTractorAndComesBack) {
    MainMenuFixture f;
    f.Open();
    std::vector<int> seen;
    // 25 seconds of play at 60 frames a second, with no button pressed.
    for (int i = 0; i < 25 * 60; ++i) {
        f.world().Frame(1.0 / 60.0);
        // Notes an index only when it differs from the last one, so the list holds the order of
        // visits and not one entry a frame. The expected list ends in a second 0: the tour wraps
        // after tractor 4, and has not moved on again within the 25 seconds.
        if (seen.empty() || seen.back() != f.menu->vehicleIndex)
            seen.push_back(f.menu->vehicleIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    // Gives the glide back to the first spot some time. The camera need not have arrived, so the
    // distance below is a loose bound.
    f.ads.RunSeconds(3);
    const Vec3 cam = f.menu->cameraMain->transform().position();
    const Vec3 spot = f.menu->vehiclePositions[0]->transform().position();
    EXPECT_LT((cam - spot).Length(), 15.0f) << "the camera glides toward the spot in view";
}

// Reduced motion: at each change of tractor the camera is at the new spot in the very frame,
// and nowhere in between; without it, it glides there over many frames.
TEST(MainMenu, UnderReducedMotionTheTourCutsFromSpotToSpot) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "moving");
        MainMenuFixture f;
        // Stored before Open(), so the setting is there when the menu starts its tour.
        Prefs::SetInt(keys::kReducedMotion, reduced ? 1 : 0);
        f.Open();
        int framesBetween = 0;  // frames with the camera off every spot
        for (int i = 0; i < 12 * 60; ++i) {
            f.world().Frame(1.0 / 60.0);
            const Vec3 cam = f.menu->cameraMain->transform().position();
            // Being within 0.01 of any spot counts, not just of the one in view, so a cut from one
            // spot to the next adds nothing to the count, while a single frame on the way between
            // them does.
            bool atASpot = false;
            for (GameObject* spot : f.menu->vehiclePositions)
                atASpot = atASpot || (cam - spot->transform().position()).Length() < 0.01f;
            if (!atASpot) ++framesBetween;
        }
        if (reduced) {
            EXPECT_EQ(framesBetween, 0);
        } else {
            // More than 30 of the 720 frames, half a second in all, have to be spent on the way
            // between spots.
            EXPECT_GT(framesBetween, 30);
        }
    }
}

TEST(MainMenu, SettingsOnAFreshInstallAndTheSoundSwitch) {
    MainMenuFixture f;
    f.Open();
    // Moves the volume away from 1 first, so finding 1 below shows that the menu set it from the
    // stored "false" and that it was not simply untouched.
    AudioListener::SetVolume(0.3f);
    f.Press("SettingsBtn");
    EXPECT_EQ(Prefs::GetString(keys::kIsMuted), "false");
    EXPECT_EQ(Prefs::GetString(keys::kControls), "Directional");
    EXPECT_EQ(f.Find("MuteBtn")->GetComponent<Image>()->texture(), menu::icons::kSoundOn);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    f.Press("MuteBtn");
    EXPECT_EQ(Prefs::GetString(keys::kIsMuted), "true");
    EXPECT_EQ(f.Find("MuteBtn")->GetComponent<Image>()->texture(), menu::icons::kSoundOff);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    // The control scheme lives on the Driving tab.
    f.Press("TabBtn.driving");
    EXPECT_TRUE(f.Shown("highlighterDirectional"));
    EXPECT_FALSE(f.Shown("highlighterSteering"));
    f.Press("SteeringBtn");
    EXPECT_EQ(Prefs::GetString(keys::kControls), "Steering");
    EXPECT_TRUE(f.Shown("highlighterSteering"));
    // The sound switch is on another tab than the control scheme, so its tab is opened again
    // before the switch is pressed.
    f.Press("TabBtn.sound");
    f.Press("MuteBtn");
    EXPECT_EQ(Prefs::GetString(keys::kIsMuted), "false");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    // Neither "true" nor "false", so the switch has no opposite to change it to.
    Prefs::SetString(keys::kIsMuted, "maybe");
    f.Press("MuteBtn");
    EXPECT_EQ(Prefs::GetString(keys::kIsMuted), "maybe") << "an unknown value is left alone";
}

struct FreeCoinsCase {
    const char* name;
    // Applied to both rewarded formats, so the two always agree on whether an advert can be had.
    Fill fill;
    // True when the button opens the question; false when the notice that no reward is available
    // must appear in its place.
    bool question;
    // Coins added to the starting 50, and 0 when no advert can be shown.
    int paid;
};

class MainMenuFreeCoins : public ::testing::TestWithParam<FreeCoinsCase> {};

TEST_P(MainMenuFreeCoins, PayExactlyOncePerAdvert) {
    const FreeCoinsCase& c = GetParam();
    AdNetworkSettings s = test::FastNetwork();
    test::Apply(s, AdFormat::Rewarded, c.fill);
    test::Apply(s, AdFormat::RewardedInterstitial, c.fill);
    MainMenuFixture f(s);
    // A starting balance other than 0 tells adding from overwriting: a paid advert must give 50 +
    // 300 = 350, not 300.
    Prefs::SetInt(keys::kCash, 50);
    f.Open();
    f.Press("FreeCashBtn");
    EXPECT_EQ(f.DialogShown(), c.question);
    EXPECT_EQ(f.Shown("rewardNotAvailablePopUp"), !c.question);
    if (c.question) {
        f.WatchAdvertFromQuestion();
        EXPECT_FALSE(f.DialogShown()) << "the question closes once paid";
        // Runs on for a second after the payment, so a second payment for the same advert would
        // show in the balance.
        f.ads.RunSeconds(1);
    }
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 50 + c.paid);
    EXPECT_EQ(f.TextOf("coinsText"), std::to_string(50 + c.paid));
}

INSTANTIATE_TEST_SUITE_P(Fills, MainMenuFreeCoins,
                         ::testing::Values(FreeCoinsCase{"fill", Fill::Fill, true, 300},
                                           FreeCoinsCase{"nofill", Fill::NoFill, false, 0},
                                           FreeCoinsCase{"offline", Fill::Offline, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SkinCase {
    const char* name;
    // A negative value means exactly the price, which the test reads from the skin's button when
    // it runs, so the table need not repeat it.
    int cash;  // against the price of skin 1 of tractor 0
    Fill fill;
    // Whether skin 1 is stored as unlocked at the end, by either way of getting it.
    bool owned;
    // An advert must cost nothing, so its row keeps the 10 coins it started with; with -1 the test
    // expects 0, as the cash was the price itself.
    int cashAfter;  // -1: the price came off exactly
};

class MainMenuSkins : public ::testing::TestWithParam<SkinCase> {};

// With enough coins Buy completes at once with no question. With too few it offers an advert,
// which unlocks the skin when watched and leaves the question open when none can be had.
TEST_P(MainMenuSkins, BoughtWithCoinsOrUnlockedByAdvert) {
    const SkinCase& c = GetParam();
    AdNetworkSettings s = test::FastNetwork();
    test::Apply(s, AdFormat::Rewarded, c.fill);
    test::Apply(s, AdFormat::RewardedInterstitial, c.fill);
    MainMenuFixture f(s);
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.freemode");
    f.Press("SelectSkinBtn");
    ASSERT_TRUE(f.Shown("skinsScroll.0"));
    EXPECT_FALSE(f.Shown("skinsScroll.1")) << "only the skins of the tractor in view";
    auto* skin = f.Find("SkinScrollBtn.1")->GetComponent<SkinSelection>();
    const int price = skin->price;
    Prefs::SetInt(keys::kCash, c.cash < 0 ? price : c.cash);
    // The paint the tractor drives in is a material apart from the showroom's, so a preview can
    // change one and leave the other. Both are compared after the tap on a locked skin.
    auto gamePlay = MaterialLibrary::Of(f.world()).Find(TractorPaintMaterialName(0));
    f.Press("SkinScrollBtn.1");
    EXPECT_EQ(f.menu->showroomMaterials[0]->texture(), skin->vehicleTexture) << "previewed";
    EXPECT_NE(gamePlay->texture(), skin->vehicleTexture) << "a locked skin is not driven";
    f.Press("PurchaseBtnSS");
    if (c.cash < 0) {
        EXPECT_FALSE(f.DialogShown());
    } else {
        ASSERT_TRUE(f.DialogShown());
        EXPECT_EQ(MainMenuPopUp::instance->headingText->text(), "Not Enough Cash");
        if (c.fill == Fill::Fill) {
            f.WatchAdvertFromQuestion();
            EXPECT_FALSE(f.DialogShown());
        } else {
            MainMenuPopUp::instance->positiveButton->Press();
            f.ads.RunSeconds(1);
            EXPECT_TRUE(f.DialogShown()) << "the question stays until Cancel";
            MainMenuPopUp::instance->negativeButton->Press();
        }
    }
    // Both sides are yes or no, so the row without an advert also proves that the skin stayed
    // locked.
    EXPECT_EQ(Prefs::GetInt("tractor0SkinUnlocked1") == 1, c.owned);
    EXPECT_EQ(Prefs::GetInt(keys::kCash), c.cashAfter < 0 ? 0 : c.cashAfter);
    EXPECT_EQ(f.TextOf("SkinScrollBtn.1/statusTxt"),
              c.owned ? "PURCHASED" : std::to_string(price) + "$");
    if (c.owned) {
        // Owned: the next tap drives it, and it is remembered for the next start.
        f.Press("SkinScrollBtn.1");
        EXPECT_EQ(gamePlay->texture(), skin->vehicleTexture);
        EXPECT_EQ(Prefs::GetInt(keys::AppliedSkin(0)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MainMenuSkins,
                         ::testing::Values(SkinCase{"exactCoins", -1, Fill::Fill, true, -1},
                                           SkinCase{"advert", 10, Fill::Fill, true, 10},
                                           SkinCase{"noAdvert", 10, Fill::NoFill, false, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

// Gives "none" for a missing material or texture, so a comparison fails with a readable name
// instead of dereferencing null.
std::string TextureName(const std::shared_ptr<Material>& material) {
    return material && material->texture() ? material->texture()->name() : "none";
}

// The tractor reached through the menu drives in the paint the garage shows: the skin applied
// last while it is still owned, else its first skin. The first Play's interstitial holds the
// menu and the level behind it until it closes.
TEST(MainMenu, TheTractorInPlayWearsTheSkinTheGarageShows) {
    const struct {
        const char* what;
        // Index of the skin stored as applied to tractor 0. 7 stands for a stored index with no
        // skin behind it, which must fall back to the first skin even though it is marked as
        // unlocked.
        int applied;  // -1: none stored
        // Whether the applied skin is also stored as unlocked. A row may set this only with an
        // index of 0 or more, because the unlock key is built from it.
        bool owned;
        const char* worn;
    } cases[] = {
        {"nothing applied yet", -1, false, "Skin0_0"},
        {"an owned skin applied", 2, true, "Skin0_2"},
        {"a skin no longer owned", 2, false, "Skin0_0"},
        {"a skin that does not exist", 7, true, "Skin0_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainMenuFixture f;
        f.world().scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        // Both keys are stored before Open(), so the menu finds them when it paints the showroom
        // tractor at its start.
        if (c.applied >= 0) Prefs::SetInt(keys::AppliedSkin(0), c.applied);
        if (c.owned) Prefs::SetInt(keys::SkinUnlocked("tractor0", c.applied), 1);
        f.Open();
        EXPECT_EQ(TextureName(f.menu->showroomMaterials[0]), c.worn) << "the garage shows it";

        f.Press("PlayBtn");  // the first Play: straight into farming level 1 with tractor 0
        f.ads.RunSeconds(2.5);
        ASSERT_NE(f.ads.net->overlay(), nullptr) << "the interstitial is up";
        // The times are compared for exact equality after three more seconds of running, so even
        // one step of the world's clock behind the advert fails the test.
        const double heldAt = f.world().clock().time();
        f.ads.RunSeconds(3);
        EXPECT_EQ(f.world().clock().time(), heldAt) << "nothing goes on behind the advert";
        EXPECT_EQ(f.world().scenes().activeSceneName(), "MainMenu");
        f.ads.net->overlay()->Close();
        // Closing the advert lets the loading go on. The wait ends as soon as the level is the
        // active scene, and the test stops here if that does not happen within the limit of 10.
        ASSERT_TRUE(f.ads.RunUntil(
            [&f] { return f.world().scenes().activeSceneName() == "GamePlay"; }, 10));
        f.world().RunFrames(2);
        ASSERT_NE(f.world().Find("tractors.0"), nullptr);
        // The material is looked up again by name in the level, so this checks what the tractor
        // wears there and not an object kept from the menu.
        EXPECT_EQ(TextureName(MaterialLibrary::Of(f.world()).Find(TractorPaintMaterialName(0))),
                  c.worn);
    }
}

// A locked skin tapped in the paint panel is only tried on: whichever way the panel closes,
// the showroom tractor wears its driven paint again, also on the next visit to the menu.
TEST(MainMenu, APreviewedSkinComesOffWhenThePaintPanelCloses) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.freemode");
    // A reference into the present menu, good only until Reload() builds another; the last check
    // therefore goes through f.menu afresh.
    const auto& showroom = f.menu->showroomMaterials[0];
    const auto driven = MaterialLibrary::Of(f.world()).Find(TractorPaintMaterialName(0));
    ASSERT_EQ(TextureName(driven), "Skin0_0");

    f.Press("SelectSkinBtn");
    // Nothing but tractor 0's first skin is owned here, so this tap changes the showroom paint and
    // offers the purchase, while the driven paint stays as it was.
    f.Press("SkinScrollBtn.2");
    EXPECT_EQ(TextureName(showroom), "Skin0_2") << "tried on";
    EXPECT_TRUE(f.Shown("PurchaseBtnSS"));
    f.Press("BackBtn");
    EXPECT_TRUE(f.Shown("vehicleSelectionPanel"));
    EXPECT_EQ(TextureName(showroom), "Skin0_0") << "Back takes it off";
    EXPECT_EQ(TextureName(driven), "Skin0_0");

    f.Press("SelectSkinBtn");
    EXPECT_FALSE(f.Shown("PurchaseBtnSS")) << "nothing to buy until a locked skin is tapped";
    EXPECT_EQ(f.menu->ssRef, nullptr);
    // Mixes the cases before closing: skin 3 is tried on, skin 0 is owned, and skin 1 is bought
    // but not tapped again. Buying alone does not apply a skin, so Done must go back to skin 0.
    f.Press("SkinScrollBtn.3");
    f.Press("SkinScrollBtn.0");  // an owned skin: Done shows again
    f.Press("SkinScrollBtn.1");
    // More than enough cash, so that Buy completes and does not stop at the question about too few
    // coins.
    Prefs::SetInt(keys::kCash, 100000);
    f.Press("PurchaseBtnSS");  // bought, not yet applied
    f.Press("SelectBtn");
    EXPECT_EQ(TextureName(showroom), "Skin0_0") << "Done shows the paint it drives with";

    f.Reload();  // as after a level and Home
    EXPECT_EQ(TextureName(f.menu->showroomMaterials[0]), "Skin0_0");
}

// The coin balance stays clear of the banner the menu shows at the top, in a wide and in a
// narrow window.
TEST(MainMenu, TheCoinCounterStaysClearOfTheTopBanner) {
    MainMenuFixture f;
    f.Open();
    // Time for the banner to load and come up before the strips are collected.
    f.ads.RunSeconds(0.5);
    ServiceWidgets widgets;
    f.ads.net->AddWidgets(widgets);
    ASSERT_EQ(widgets.strips.size(), 1u) << "the menu's banner is up";
    for (const auto& [w, h] : {std::pair{1280.0f, 720.0f}, {540.0f, 700.0f}, {800.0f, 600.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        // Banner and coins are laid out for the same window size, so their rectangles can be
        // compared directly.
        const ScreenRect banner = ServiceLayout::Strip(widgets.strips[0], w, h);
        ScreenRect coins;
        for (const UiElement& e : UiLayout::Build(f.world(), w, h))
            if (e.object->name() == "coinsPanel") coins = e.rect;
        // The rectangle is filled only if the layout holds an element named coinsPanel; a panel
        // left out must not pass as being clear of the banner.
        ASSERT_GT(coins.width, 0);
        // Two rectangles are apart when one lies wholly beside, above or below the other. Touching
        // edges count as apart: a banner ending at y = 50 and coins starting at y = 50 pass.
        const bool apart = coins.x >= banner.right() || coins.right() <= banner.x ||
                           coins.y >= banner.bottom() || coins.bottom() <= banner.y;
        EXPECT_TRUE(apart) << "coins at " << coins.x << "," << coins.y << ", banner at " << banner.x
                           << "," << banner.y;
        EXPECT_LE(coins.right(), w);
    }
}

// The garage's bottom row (Back, the arrows, Paint) and its right column (Buy, Select, Play)
// never overlap, in a wide or a narrow window.
TEST(MainMenu, TheGarageButtonsKeepApartInANarrowWindow) {
    MainMenuFixture f;
    Prefs::SetString(keys::kFirstTimePlayed, "True");
    f.Open();
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.freemode");
    const std::vector<std::string> row = {"BackBtn", "PreviousVehicleSelectionBtn", "SelectSkinBtn",
                                          "NextVehicleSelectionBtn"};
    const std::vector<std::string> column = {"PurchaseBtnVS", "SelectBtnVehicleSelection",
                                             "PlayBtn"};
    for (const auto& [w, h] : {std::pair{1280.0f, 720.0f}, {540.0f, 700.0f}, {800.0f, 600.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        // Compares each button of the row with each of the column, 4 x 3 = 12 pairs for a window
        // size. Buy is hidden while an owned tractor is in view, yet its place is checked too,
        // since it appears there for a locked one.
        for (const std::string& a : row)
            for (const std::string& b : column) {
                ScreenRect ra, rb;
                // The path picks the garage's own button, because the main panel has a PlayBtn as
                // well.
                ASSERT_TRUE(UiLayout::RectOf(*f.Find("vehicleSelectionPanel/" + a), w, h, ra)) << a;
                ASSERT_TRUE(UiLayout::RectOf(*f.Find("vehicleSelectionPanel/" + b), w, h, rb)) << b;
                const bool apart = ra.x >= rb.right() || ra.right() <= rb.x ||
                                   ra.y >= rb.bottom() || ra.bottom() <= rb.y;
                EXPECT_TRUE(apart) << a << " and " << b;
            }
    }
}

// Where no browser can be started, the menu's Privacy, Rate Us and More Games say so and show
// the address on a line of its own.
TEST(MainMenu, WithNoBrowserThePageQuestionsShowTheAddress) {
    DeviceSettings noBrowser;
    noBrowser.urlLauncher = "furrow-no-such-launcher";
    // Set before any page is asked for, so the failing launcher is the one that each Yes below
    // tries.
    Device::Configure(noBrowser);
    MainMenuFixture f;
    f.Open();
    for (const char* button : {"PrivacyBtn", "RateUsBtn", "MoreGamesBtn"}) {
        SCOPED_TRACE(button);
        f.Press(button);
        ASSERT_TRUE(f.DialogShown());
        EXPECT_FALSE(f.Shown("addressText"));
        // Yes tries to open the page. As that fails, the dialog stays up and turns into a notice
        // with the address and a single button.
        MainMenuPopUp::instance->positiveButton->Press();
        f.world().RunFrames(1);
        EXPECT_EQ(f.TextOf("instructionText"), MainMenuPopUp::kNoBrowserText);
        EXPECT_TRUE(f.Shown("addressText"));
        EXPECT_EQ(f.TextOf("addressText").rfind("https://", 0), 0u) << f.TextOf("addressText");
        EXPECT_FALSE(f.Shown("negativeButton"));
        if (std::string(button) == "MoreGamesBtn")
            f.menu->gameObject().GetComponent<MenuKeys>()->Back();  // the back key answers OK
        else
            MainMenuPopUp::instance->positiveButton->Press();
        EXPECT_FALSE(f.DialogShown());
    }
    // The device settings are not part of the fixture, so the defaults are put back for the tests
    // that follow.
    Device::Configure(DeviceSettings{});
}

TEST(MainMenu, ADailyCoinPrizeReachesTheBalanceAndTheRewardTotal) {
    MainMenuFixture f;
    // Starting from 5 keeps the two stored sums apart: the reward total must equal the prize
    // alone, the balance 5 more than it.
    Prefs::SetInt(keys::kCash, 5);
    f.Open();
    f.world().RunFrames(1);
    ASSERT_TRUE(f.Shown("DailyRewardBtn")) << "a claim waits on a fresh install";
    EXPECT_FALSE(f.Shown("dailyRewardPanel")) << "the calendar never covers the menu by itself";
    f.Press("DailyRewardBtn");
    ASSERT_TRUE(f.Shown("dailyRewardPanel"));
    // Read from the calendar, so the test holds if the prize changes. Days count from 1 here but
    // the marks from 0, so day 1 is ticked by claimedMarks.0.
    const int prize = f.menu->calendar->PrizeOf(1).amount;
    f.Press("ClaimBtn");
    EXPECT_EQ(Prefs::GetInt(keys::kMyRewardKey), prize);
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 5 + prize);
    EXPECT_EQ(f.TextOf("coinsText"), std::to_string(5 + prize));
    EXPECT_TRUE(f.Shown("claimedMarks.0")) << "a claimed day is ticked";
    EXPECT_FALSE(f.Shown("claimedMarks.1"));
    // The refused press returns false, and the balance is read once more to show that nothing was
    // paid a second time.
    EXPECT_FALSE(f.Press("ClaimBtn")) << "one claim a day";
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 5 + prize);
    f.Press("BackBtn");
    EXPECT_FALSE(f.Shown("dailyRewardPanel"));
    // The menu gets a frame with the calendar closed before the reward button, which shows only
    // while a claim waits, is expected to be gone.
    f.world().RunFrames(1);
    EXPECT_FALSE(f.Shown("DailyRewardBtn"));
    EXPECT_TRUE(f.Shown("mainMenuPanel"));
}

}  // namespace
}  // namespace furrow
