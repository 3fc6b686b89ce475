#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/flow/SaveKeys.h"
#include "game/menu/MainMenuPopUp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

/// The popup as the menu scene lays it out: its own root, a click player, and the dialog panel
/// with heading, instruction and two buttons whose captions sit on child labels.
void BuildPopup(World& w) {
    GameObject* root = w.CreateObject("MainMenuPopUp");
    // The click player sits on the root and not on the panel, so hiding the dialog does not hide
    // the source of the click.
    root->AddComponent<AudioSource>()->clip = AudioClip::Asset("click.wav");
    GameObject* dialog = w.CreateObject("Dialog", root);
    auto* popup = root->AddComponent<MainMenuPopUp>();
    popup->Dialog = dialog;
    popup->headingText = w.CreateObject("headingText", dialog)->AddComponent<Text>("Heading");
    popup->instructionText = w.CreateObject("instructionText", dialog)->AddComponent<Text>();
    // The parenthesised choice below yields the popup's field itself, so a single assignment
    // stores the new Button in the one that matches the name.
    for (const char* name : {"positiveButton", "negativeButton"}) {
        GameObject* b = w.CreateObject(name, dialog);
        w.CreateObject("caption", b)->AddComponent<Text>("?");
        (std::string(name) == "positiveButton" ? popup->positiveButton : popup->negativeButton) =
            b->AddComponent<Button>();
    }
}

// Loads the menu scene for each test and picks up the popup it creates. The store belongs to the
// fixture, so no test sees settings saved by another.
class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so a value from an earlier test could still be there, and a popup that finds
        // another one in use removes itself.
        MainMenuPopUp::instance = nullptr;
        // Has to precede the scene load, because the popup writes its default mute setting while
        // starting.
        Prefs::Use(store.get());
        world.scenes().Register("MainMenu", BuildPopup);
        world.scenes().Register("GamePlay", [](World& w) { w.CreateObject("Level"); });
        world.scenes().LoadScene("MainMenu");
        // Gives the popup a frame to start up before `instance` is read.
        world.RunFrames(1);
        popup = MainMenuPopUp::instance;
        ASSERT_NE(popup, nullptr);
    }
    // Runs before the fixture's members are destroyed, so Prefs lets go of the store while it
    // still exists.
    void TearDown() override { Prefs::Use(nullptr); }

    // A running total since the popup was made, so tests compare it with an expected sum or with
    // an earlier reading.
    int Clicks() const { return popup->audioSource->playCount(); }
    bool DialogShown() const { return popup->Dialog->activeSelf(); }
    std::string Caption(Button* b) const { return b->caption()->text(); }

    std::unique_ptr<Store> store = Store::InMemory();
    World world;
    MainMenuPopUp* popup = nullptr;
};

// Nothing has been asked yet, so the state checked here comes from start-up alone, including the
// listeners that close the dialog with one click sound.
TEST_F(PopupTest, StartsHiddenWithDefaultListenersAndAStoredUnmutedDefault) {
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Prefs::GetString(keys::kIsMuted), "false");
    ASSERT_NE(popup->audioSource, nullptr);
    popup->Dialog->SetActive(true);
    EXPECT_TRUE(popup->negativeButton->Press());
    EXPECT_FALSE(DialogShown()) << "the default negative listener closes";
    EXPECT_EQ(Clicks(), 1);
}

// Shows two questions in a row without answering the first, then presses both buttons. The
// counters tell whose actions ran.
TEST_F(PopupTest, ASecondShowingReplacesTextsAndBothActions) {
    int firstYes = 0, firstNo = 0, secondYes = 0, secondNo = 0;
    popup->SetPopUpDetails(
        "Mode Unlock", "Watch AD", "Yes", "No", "first?", [&] { ++firstYes; }, [&] { ++firstNo; });
    EXPECT_TRUE(DialogShown());
    popup->SetPopUpDetails(
        "Level Unlock", "Free Coins", "Sure", "Later", "second?", [&] { ++secondYes; },
        [&] { ++secondNo; });
    // The first argument becomes the name of the root object; the heading shown to the player is
    // the second.
    EXPECT_EQ(popup->gameObject().name(), "Level Unlock");
    EXPECT_EQ(popup->headingText->text(), "Free Coins");
    EXPECT_EQ(popup->instructionText->text(), "second?");
    EXPECT_EQ(Caption(popup->positiveButton), "Sure");
    EXPECT_EQ(Caption(popup->negativeButton), "Later");
    EXPECT_EQ(popup->positiveButton->onClick.listenerCount(), 1u) << "default listener gone too";

    popup->positiveButton->Press();
    EXPECT_EQ(secondYes, 1);
    EXPECT_TRUE(DialogShown()) << "a given positive action neither closes nor clicks";
    EXPECT_EQ(Clicks(), 0);
    popup->negativeButton->Press();
    EXPECT_EQ(secondNo, 1);
    EXPECT_EQ(firstYes + firstNo, 0) << "the earlier showing's actions no longer run";
}

// Five showings come first. If their listeners piled up, one press would run several of them and
// the click count would pass 1.
TEST_F(PopupTest, WithoutActionsEitherButtonClosesWithAClickAfterAnyNumberOfShowings) {
    for (int i = 0; i < 4; ++i) popup->Exit([] {});
    popup->Rateus([] {});
    popup->SetPopUpDetails("Exit", "Exit", "Yes", "No", "Sure?");
    popup->positiveButton->Press();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Clicks(), 1) << "exactly one action for one press";
    popup->SetPopUpDetails("Exit", "Exit", "Yes", "No", "Sure?");
    popup->negativeButton->Press();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Clicks(), 2);
}

// Sound needs the stored text to be exactly "false". A different case such as "False" is silent,
// and so is a missing key.
TEST_F(PopupTest, ClickPlaysOnlyWhenMutedIsExactlyFalse) {
    struct Case {
        const char* stored;  // null: key absent
        bool audible;
    } cases[] = {{"false", true}, {"true", false}, {"False", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // A new store is needed for the absent case, since start-up has already written "false" to
        // the fixture's own.
        auto local = Store::InMemory();
        if (c.stored) local->SetString(keys::kIsMuted, c.stored);
        Prefs::Use(local.get());
        // Plays add up over the cases, so the difference is what counts.
        int before = Clicks();
        popup->BtnClickSound();
        EXPECT_EQ(Clicks() - before, c.audible ? 1 : 0) << (c.stored ? c.stored : "absent");
    }
    // The local stores are gone once the loop ends, so Prefs must return to one that still exists.
    Prefs::Use(store.get());
}

// Loading the menu a second time builds a second popup. The first has to stay `instance`, and the
// newcomer has to go.
TEST_F(PopupTest, SurvivesSceneLoadsAndALaterMenuPopupRemovesItself) {
    world.scenes().LoadScene("GamePlay");
    world.RunFrames(1);
    EXPECT_EQ(MainMenuPopUp::instance, popup) << "the gameplay scene reaches the same popup";
    world.scenes().LoadScene("MainMenu");
    // Allows a frame more than start-up needed, so that the removal of the second popup is
    // complete before counting.
    world.RunFrames(2);
    EXPECT_EQ(MainMenuPopUp::instance, popup);
    int popups = 0;
    for (GameObject* o : world.AllObjects())
        if (o->GetComponent<MainMenuPopUp>()) ++popups;
    EXPECT_EQ(popups, 1);
    popup->Exit([] {});
    EXPECT_EQ(popup->positiveButton->onClick.listenerCount(), 1u);
}

TEST(Popup, KeptAcrossLoadsEvenWhenMadeBeforeAnySceneLoad) {
    MainMenuPopUp::instance = nullptr;
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    {
        // The inner block ends the world's life, and the popup's with it, before `instance` is
        // checked again.
        World w;
        BuildPopup(w);  // a fixture world: no scene has been loaded yet
        w.RunFrames(1);
        ASSERT_NE(MainMenuPopUp::instance, nullptr);
        // Being marked persistent is what must hold even though the popup was placed in a world
        // without a loaded scene.
        EXPECT_TRUE(MainMenuPopUp::instance->gameObject().scene()->persistent);
    }
    EXPECT_EQ(MainMenuPopUp::instance, nullptr) << "a destroyed popup is no longer in use";
    // `store` is freed when the test returns, so Prefs must stop using it first.
    Prefs::Use(nullptr);
}

// Checks the exact wording of the presets, leading spaces included. The privacy question mentions
// the website only when an action is given.
TEST_F(PopupTest, PresetsAskTheirQuestionsWordForWord) {
    struct Case {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*show)(MainMenuPopUp&);
        const char* heading;
        const char* instruction;
    } cases[] = {
        {[](MainMenuPopUp& p) { p.PrivcyPolicy([] {}); }, "Privacy Policy",
         "Do you want to review our Privacy Policy on our website ?"},
        {[](MainMenuPopUp& p) { p.PrivcyPolicy(); }, "Privacy Policy",
         "Do you want to review our Privacy Policy ?"},
        {[](MainMenuPopUp& p) { p.MoreGames([] {}); }, "More Games",
         "Do you want to try more games from our store ?"},
        {[](MainMenuPopUp& p) { p.MoreGames(); }, "More Games",
         "Do you want to try more games from our store ?"},
        {[](MainMenuPopUp& p) { p.Rateus([] {}); }, "Rate Us",
         " Share your valuable feedback with us ?"},
        {[](MainMenuPopUp& p) { p.Rateus(); }, "Rate Us",
         " Share your valuable feedback with us ?"},
        {[](MainMenuPopUp& p) { p.Exit([] {}); }, "Exit", " Sure! you want to quit ?"},
    };
    for (const auto& c : cases) {
        // The same popup serves the whole table, so a text left over from the case before would
        // also fail here.
        c.show(*popup);
        EXPECT_EQ(popup->gameObject().name(), c.heading);
        EXPECT_EQ(popup->headingText->text(), c.heading);
        EXPECT_EQ(popup->instructionText->text(), c.instruction);
        EXPECT_EQ(Caption(popup->positiveButton), "Yes");
        EXPECT_EQ(Caption(popup->negativeButton), "No");
        popup->negativeButton->Press();
        EXPECT_FALSE(DialogShown()) << c.heading << ": no is a plain close";
    }
}

TEST_F(PopupTest, RateUsOpensTheStorePageOfThePackageReadAtTheClick) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("furrow-popup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "url.txt", recorder = dir / "recorder";
    // The script writes its first argument to the record file without a trailing newline, so the
    // file can be compared with the address as it is.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << "'\n";
    // The launcher is started as a program, so the script needs execute permission.
    fs::permissions(recorder, fs::perms::owner_all);
    DeviceSettings s;
    s.urlLauncher = recorder.string();
    // Without waiting, the record file might be read before the script has written it.
    s.waitForLauncher = true;
    s.packageIdentifier = "com.example.before";
    Device::Configure(s);

    popup->Rateus();
    // Changed between showing and pressing: an address built when the dialog opened would still
    // end in "before".
    s.packageIdentifier = "com.example.after";
    Device::Configure(s);
    popup->positiveButton->Press();
    std::stringstream opened;
    opened << std::ifstream(record).rdbuf();
    EXPECT_EQ(opened.str(), "https://play.google.com/store/apps/details?id=com.example.after");
    EXPECT_TRUE(DialogShown()) << "opening the page is the positive action: the dialog stays";

    // Device settings outlast the test, and this launcher's directory is about to be deleted.
    Device::Configure(DeviceSettings{});
    fs::remove_all(dir);
}

// Where no browser can be started, Yes does not just do nothing: the dialog says so and shows
// the address, with one OK that closes it; the next question has both buttons again.
TEST_F(PopupTest, WithNoBrowserYesShowsTheAddressToType) {
    DeviceSettings s;
    // No such program is expected to exist, so starting it fails and the fallback text has to
    // appear.
    s.urlLauncher = "furrow-no-such-launcher";
    Device::Configure(s);
    struct Case {
        const char* what;
        std::function<void(MainMenuPopUp&)> ask;
        std::string url;
    };
    const Case cases[] = {
        {"privacy", [](MainMenuPopUp& p) { p.PrivcyPolicy(); }, popup->privacyPolicyUrl},
        {"more games", [](MainMenuPopUp& p) { p.MoreGames(); }, popup->developerStoreUrl},
        {"rate us", [](MainMenuPopUp& p) { p.Rateus(); }, popup->AppStorePageUrl()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask(*popup);
        // Remembered before the press, because the fallback must replace the instruction and keep
        // the heading.
        const std::string asked = popup->headingText->text();
        popup->positiveButton->Press();
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(popup->headingText->text(), asked);
        EXPECT_EQ(popup->instructionText->text(),
                  std::string(MainMenuPopUp::kNoBrowserText) + "\n" + c.url);
        EXPECT_EQ(Caption(popup->positiveButton), "OK");
        EXPECT_FALSE(popup->negativeButton->gameObject().activeSelf());
        // The same button now carries a different action: the first press tried to open the page,
        // this one closes the dialog.
        popup->positiveButton->Press();
        EXPECT_FALSE(DialogShown());
        // An empty action is enough here; the point is that a new question brings the hidden
        // negative button back.
        popup->Exit({});
        EXPECT_TRUE(popup->negativeButton->gameObject().activeSelf());
        popup->NegativeButtonCallBack();
    }
    Device::Configure(DeviceSettings{});
}

}  // namespace
}  // namespace furrow
