/*
 * Runs short command scripts against a small World and checks the exit status, the failure text
 * and the state left behind. Each test hands its script to Play, which builds a new ScriptDriver
 * for it, while the world, the store and the hooks last for the whole test, so a later script goes
 * on from the scene an earlier one loaded. Status 0 means the script passed, 1 that the game did
 * not do or show what was expected, and 2 that a line could not be carried out as written. Two
 * tests drive a ScriptDriver directly, to step it frame by frame or to run a file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptDriver.h"
#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

// One sits on the menu's "counter" object, so its total tells how many frames the world ran since
// that scene was loaded.
struct FrameCounter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Reads unscaled time and quits soon after half a second, which falls in the middle of a longer
// wait.
struct Quitter : Component {
    void Update() override {
        if (world().clock().unscaledTime() > 0.5) world().RequestQuit();
    }
};

// The label is a child object carrying the button's own name as its text, which is why printing a
// button shows that name although the button object has no Text itself.
Button* AddButton(World& w, const char* name, GameObject* parent, std::function<void()> fn) {
    GameObject* o = w.CreateObject(name, parent);
    w.CreateObject("label", o)->AddComponent<Text>(name);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener(std::move(fn));
    return b;
}

/// A small menu and gameplay scene with the names scene builders give objects held in fields.
void BuildMenu(World& w) {
    GameObject* canvas = w.CreateObject("MenuCanvas");
    // A hidden object of the same name comes first: names resolve to the shown one.
    GameObject* old = w.CreateObject("oldPanel", canvas);
    // The text differs from the shown label's "0$", so a lookup that settled on the hidden object
    // would fail the text checks.
    w.CreateObject("coinsText", old)->AddComponent<Text>("stale");
    old->SetActive(false);
    Text* coins = w.CreateObject("coinsText", canvas)->AddComponent<Text>("0$");
    GameObject* modes = w.CreateObject("modeSelectionPanel", canvas);
    modes->AddComponent<Panel>();
    modes->SetActive(false);
    // The pointers are captured by value because the listener runs long after this builder and its
    // locals are gone.
    AddButton(w, "PlayBtn", canvas, [coins, modes] {
        // Cash is read when the button is pressed, not when the scene is built: a script can store
        // 1500 after loading the menu and then see "1500$".
        coins->SetText(std::to_string(Prefs::GetInt("Cash")) + "$");
        modes->SetActive(true);
    });
    GameObject* pause = w.CreateObject("pauseScreen", canvas);
    AddButton(w, "PauseBtn", canvas, [&w, pause] {
        w.clock().SetTimeScale(0);
        pause->SetActive(true);
    });
    AddButton(w, "ResumeBtn", pause, [&w, pause] {
        w.clock().SetTimeScale(1);
        pause->SetActive(false);
    });
    // Hiding the panel also hides ResumeBtn inside it, so the button can be pressed only while the
    // game is paused.
    pause->SetActive(false);
    // The throw must end up as a failed script with the listener's message, not escape from the
    // driver.
    AddButton(w, "BrokenBtn", canvas, [] { throw std::runtime_error("listener blew up"); });
    AddButton(w, "LockedBtn", canvas, [] {})->interactable = false;
    AddButton(w, "LeaveBtn", canvas, [&w] { w.scenes().LoadScene("GamePlay"); });
    w.CreateObject("counter")->AddComponent<FrameCounter>();
}

void BuildGamePlay(World& w) {
    w.CreateObject("tractors.0");
    GameObject* spawn = w.CreateObject("spawn");
    // The turn of 90 degrees lets a test see that placing an object at another one gives it that
    // object's heading as well as its position.
    spawn->transform().SetPose({10, 0, 5}, Quat::Euler(0, 90, 0));
}

class ScriptDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Prefs is reached statically by the scene listeners and the script verbs, so it is
        // pointed at this test's own store before any script runs.
        Prefs::Use(store.get());
        // The order of registration matters: "scene 1" is expected to load GamePlay, the second
        // one registered.
        world.scenes().Register("MainMenu", BuildMenu);
        world.scenes().Register("GamePlay", BuildGamePlay);
        // The player's input is shared by the whole program; without clearing, a throttle left by
        // one test would show up in the next.
        DrivingInput::Player().Clear();
    }
    void TearDown() override {
        // Detached here, while the store still exists, since the store is destroyed with the
        // fixture after TearDown.
        Prefs::Use(nullptr);
        DrivingInput::Player().Clear();
    }
    // Returns the exit status and leaves the output and the failure text of this script alone, as
    // both streams are emptied first. Line numbers begin at 1 again for each call.
    int Play(const std::string& script) {
        out.str({});
        err.str({});
        ScriptDriver driver(world, hooks, out, err);
        std::istringstream in(script);
        int status = driver.Run(in, "test.txt");
        // Copied out because the driver is destroyed on return.
        failure = driver.failure();
        return status;
    }
    template <class T>
    T* Find(const char* name) {
        GameObject* o = world.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<Store> store = Store::InMemory();
    World world;
    ScriptHooks hooks;
    std::ostringstream out, err;
    std::string failure;
};

TEST_F(ScriptDriverTest, ScenesAndStoredValues) {
    EXPECT_EQ(Play("scene MainMenu\n"
                   "expect-scene MainMenu\n"
                   "pref Cash int 1500\n"
                   "pref isMuted text false\n"
                   "expect-pref Cash 1500\n"
                   "expect-pref isMuted \"false\"\n"
                   "expect-pref FirstTimePlayed absent\n"
                   "scene 1\n"
                   "expect-scene GamePlay\n"),
              0)
        << err.str();
    // Read straight from the store, to show that the script's value went through Prefs into it.
    EXPECT_EQ(store->GetInt("Cash"), 1500);
    EXPECT_NE(out.str().find("test.txt:3: pref Cash int 1500\n"), std::string::npos)
        << "each line is echoed as it runs:\n"
        << out.str();
    EXPECT_NE(out.str().find("script passed"), std::string::npos);

    // Quotes make the expected value a text, so the whole number 1500 does not match. This is a
    // failed expectation, status 1, not a malformed line.
    EXPECT_EQ(Play("expect-pref Cash \"1500\"\n"), 1) << "a stored number is not a text";
    EXPECT_NE(failure.find("found 1500 (a whole number)"), std::string::npos) << failure;
}

TEST_F(ScriptDriverTest, PressButtonsAndReadWhatTheScreenShows) {
    EXPECT_EQ(Play("scene MainMenu\n"
                   "pref Cash int 1500\n"
                   "press PlayBtn\n"
                   "expect-active modeSelectionPanel true\n"
                   "expect-text coinsText \"1500$\"\n"
                   "expect-active oldPanel/coinsText false\n"
                   "press PauseBtn\n"
                   "expect-timescale 0\n"
                   "expect-active pauseScreen true\n"
                   "press pauseScreen/ResumeBtn\n"
                   "expect-timescale 1\n"
                   "expect-active ResumeBtn false\n"
                   "print PlayBtn\n"
                   "press LeaveBtn\n"
                   "expect-scene GamePlay\n"),
              0)
        << err.str();
    EXPECT_NE(out.str().find("MenuCanvas/PlayBtn: shown, at (0, 0, 0), text \"PlayBtn\", button "
                             "pressable"),
              std::string::npos)
        << out.str();
}

TEST_F(ScriptDriverTest, WaitRunsUnscaledSixtyFramesASecondAndFramesCounts) {
    ASSERT_EQ(Play("scene MainMenu\n"
                   "wait 1\n"
                   "press PauseBtn\n"
                   "wait 0.5\n"
                   "frames 3\n"
                   "wait 0\n"),
              0)
        << err.str();
    // One second gives 60 frames, the press 1, half a second 30 and "frames 3" gives 3, 94 in all;
    // "wait 0" adds none.
    EXPECT_EQ(Find<FrameCounter>("counter")->updates, 60 + 1 + 30 + 3)
        << "a press takes one frame; the pause does not stop the script's clock";

    // A window loop runs the frames itself, one per Step that asks for one.
    ScriptDriver driver(world, hooks, out, err);
    std::istringstream in("frames 2\nwait 0.1\n");
    driver.Load(in, "window.txt");
    int frames = 0;
    // Step returns true when the script needs another frame, and the caller must run that frame
    // before calling Step again.
    while (driver.Step()) {
        world.Frame(1.0 / 30.0);
        ++frames;
    }
    // At 30 frames a second, 0.1 s takes 3 frames, after the 2 asked for by number. The world is
    // still paused from the script above, so the wait cannot be counting scaled time.
    EXPECT_EQ(frames, 2 + 3) << "waits count real time, whatever the frame rate";
    EXPECT_EQ(driver.exitStatus(), 0);
}

TEST_F(ScriptDriverTest, DriveHoldsInputAndPlaceMovesObjects) {
    int placed = 0;
    // Play passes the same hooks to each driver, so the count runs on over both scripts below and
    // ends at 2.
    hooks.placed = [&](GameObject&) { ++placed; };
    ASSERT_EQ(Play("scene GamePlay\n"
                   "drive 1 -0.5 0\n"
                   "frames 2\n"
                   "place tractors.0 1 2 3 90\n"),
              0)
        << err.str();
    EXPECT_EQ(DrivingInput::Player().throttle, 1);
    EXPECT_EQ(DrivingInput::Player().steer, -0.5f);
    GameObject* tractor = world.Find("tractors.0");
    EXPECT_EQ(tractor->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(tractor->transform().eulerAngles().y, 90, 1e-3);

    ASSERT_EQ(Play("place tractors.0 at spawn\n"), 0) << err.str();
    EXPECT_EQ(tractor->transform().position(), Vec3(10, 0, 5));
    EXPECT_NEAR(tractor->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(placed, 2);
}

// The keys let go in the very frame the script takes the wheel: the script drives from that
// frame on; held keys take the wheel back from it, and with nothing held the input is let go.
TEST_F(ScriptDriverTest, DriveTakesOverFromKeysLetGoInTheSameFrame) {
    ASSERT_EQ(Play("scene GamePlay\n"
                   "hold Up\n"
                   "frames 3\n"
                   "hold none\n"
                   "drive 0.6 0.3 0\n"
                   "frames 1\n"),
              0)
        << err.str();
    EXPECT_FLOAT_EQ(DrivingInput::Player().throttle, 0.6f);
    EXPECT_FLOAT_EQ(DrivingInput::Player().steer, 0.3f);

    ASSERT_EQ(Play("drive 0.6 0.3 0\n"
                   "hold Down\n"
                   "frames 2\n"
                   "hold none\n"),
              0)
        << err.str();
    // No frame is asked for after "hold none", so the throttle still has the value from holding
    // Down. The two frames of the next script bring it to 0.
    EXPECT_EQ(DrivingInput::Player().throttle, -1) << "the keys drive once the script lets go";
    ASSERT_EQ(Play("frames 2\n"), 0) << err.str();
    EXPECT_EQ(DrivingInput::Player().throttle, 0) << "nothing drives: the input is let go";
}

TEST_F(ScriptDriverTest, VerbsServedByOtherPartsGoThroughHooks) {
    // With no hook set, these verbs cannot be served at all, hence status 2 rather than 1.
    EXPECT_EQ(Play("screenshot shot.png\n"), 2);
    EXPECT_EQ(failure, "test.txt:1: screenshot needs the window");
    EXPECT_EQ(Play("expect-event ad_inter_show\n"), 2);
    EXPECT_EQ(Play("autopilot on\n"), 2);

    std::vector<std::string> shots;
    bool pilot = false, keyboard = false;
    hooks.analyticsEvents = [] { return std::vector<std::string>{"app_open", "ad_inter_show"}; };
    hooks.screenshot = [&](const std::string& file, std::string&) {
        shots.push_back(file);
        return true;
    };
    hooks.autopilot = [&](bool on, bool keys) { pilot = on, keyboard = keys; };
    EXPECT_EQ(Play("expect-event ad_inter_show\nscreenshot shot.png\nautopilot on\n"), 0)
        << err.str();
    EXPECT_EQ(shots, std::vector<std::string>{"shot.png"});
    EXPECT_TRUE(pilot);
    EXPECT_FALSE(keyboard);
    EXPECT_EQ(Play("autopilot keyboard\n"), 0);
    EXPECT_TRUE(pilot && keyboard);
    EXPECT_EQ(Play("autopilot off\n"), 0);
    EXPECT_FALSE(pilot);
    // Now that the hook supplies a list of events, a missing one is a failed expectation: status
    // 1, with the events that were sent.
    EXPECT_EQ(Play("expect-event ad_reward_paid\n"), 1);
    EXPECT_EQ(failure,
              "test.txt:1: expect-event: expected ad_reward_paid to have been sent, found "
              "app_open, ad_inter_show");
}

TEST_F(ScriptDriverTest, StopsAtTheFirstFailedExpectationNamingLineExpectedAndFound) {
    EXPECT_EQ(Play("scene MainMenu\n"
                   "# the coin label still shows the scene's value\n"
                   "expect-text coinsText \"1500$\"\n"
                   "press PauseBtn\n"),
              1);
    // The comment line counts too, so the failing line is the third.
    EXPECT_EQ(failure, "test.txt:3: expect-text coinsText: expected \"1500$\", found \"0$\"");
    EXPECT_NE(err.str().find(failure), std::string::npos);
    // The fourth line would have pressed PauseBtn and set the scale to 0.
    EXPECT_EQ(world.clock().timeScale(), 1) << "nothing after the failure ran";

    // Each line runs as its own script on the menu loaded above, and relies on that state: pause
    // screen hidden, no Cash stored, time scale 1.
    struct Case {
        const char* line;
        const char* message;
    } failures[] = {
        {"expect-active pauseScreen true", "expected shown, found hidden"},
        {"expect-timescale 0.5", "expected 0.5, found 1"},
        {"expect-scene GamePlay", "expected GamePlay, found MainMenu"},
        {"expect-pref Cash 7", "found no stored value"},
        {"press ResumeBtn", "expected a shown button, found it hidden"},
        {"press LockedBtn", "expected an interactable button"},
        {"press BrokenBtn", "the game failed: listener blew up"},
    };
    for (const auto& c : failures) {
        EXPECT_EQ(Play(c.line), 1) << c.line;
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.line << " -> " << failure;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(failure.rfind("test.txt:1: ", 0), 0u) << failure;
    }
}

TEST_F(ScriptDriverTest, MalformedLinesAndUnknownNamesAreErrorsNotCrashes) {
    ASSERT_EQ(Play("scene MainMenu\n"), 0);
    // Numbers must be refused, not cut to fit: 4294967297 is 2^32 + 1 and would wrap to 1 in 32
    // bits, and 1e39 is beyond the largest float, about 3.4e38.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"frobnicate", "unknown command 'frobnicate'"},
        {"wait", "usage: wait SECONDS"},
        {"wait -1", "at least 0"},
        {"wait soon", "at least 0"},
        {"frames 1.5", "whole number"},
        {"frames -0", "whole number"},
        {"frames +2", "whole number"},
        {"frames 99999999999999999999", "whole number"},
        {"press", "usage: press NAME"},
        {"press NoSuchBtn", "no object named 'NoSuchBtn'"},
        {"press coinsText", "'coinsText' is not a button"},
        {"scene Nowhere", "no scene named 'Nowhere'"},
        {"scene 7", "no scene with index 7"},
        {"expect-active PlayBtn maybe", "usage: expect-active NAME true|false"},
        {"expect-text PlayBtn \"unterminated", "a quoted text is not closed"},
        {"expect-text counter \"x\"", "'counter' has no text label"},
        {"pref Cash float 1", "the type is int or text"},
        {"pref Cash int 99999999999", "32-bit"},
        {"pref Cash int 4294967297", "32-bit"},
        {"drive 1 0", "usage: drive"},
        {"drive 1 0 fast", "'fast' is not a number"},
        {"drive +-1 0 0", "'+-1' is not a number"},
        {"drive 1e39 0 0", "'1e39' is not a number"},
        {"place counter 1 2", "usage: place"},
        {"place counter at nowhere", "no object named 'nowhere'"},
        {"autopilot maybe", "usage: autopilot on|keyboard|off"},
        {"scene MainMenu again", "usage: scene NAME|INDEX"},
        {"hold", "usage: hold"},
        {"expect-scene", "usage: expect-scene NAME"},
    };
    for (const auto& c : cases) {
        // The leading comment puts the bad line second, so the reported number must count lines
        // that do nothing.
        EXPECT_EQ(Play(std::string("# first line\n") + c.line + "\n"), 2) << c.line;
        EXPECT_EQ(failure.rfind("test.txt:2: ", 0), 0u) << failure;
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.line << " -> " << failure;
    }
}

TEST_F(ScriptDriverTest, AScriptFileWithCommentsAndQuotedTexts) {
    ScriptDriver driver(world, hooks, out, err);
    EXPECT_EQ(driver.RunFile(std::string(FURROW_TESTS_DIR) + "/scripts/driver_fixture.txt"), 0)
        << err.str();
    EXPECT_EQ(store->GetString("playerName"), "Old MacDonald");
    EXPECT_EQ(driver.RunFile("no-such-script.txt"), 2);
    EXPECT_EQ(driver.failure(),
              "no-such-script.txt:0: the script file: cannot be read: No such file or directory");
}

TEST_F(ScriptDriverTest, AGameThatQuitsBeforeTheScriptEndsFailsIt) {
    world.scenes().Register("Quits",
                            [](World& w) { w.CreateObject("q")->AddComponent<Quitter>(); });
    EXPECT_EQ(Play("scene Quits\nwait 2\nexpect-scene Quits\n"), 1);
    EXPECT_EQ(failure, "test.txt:2: the game quit before the script was done");
}

}  // namespace
}  // namespace furrow
