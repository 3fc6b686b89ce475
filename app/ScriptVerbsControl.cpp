// Verbs that act on the game: load scenes, write the saved game, press, wait, drive, move.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/ScriptCall.h"
#include "app/ScriptVerbs.h"
#include "game/flow/GraphicsPrefs.h"
#include "platform/core/NumberText.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Keys.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/window/WindowBackend.h"

namespace furrow {
namespace {

/// Presses buttons in the input phase of the next frame, where a pointer's click would land, so
/// that what a handler does (a scene change, a destroyed object) takes effect at the frame's
/// named points and never under the handler's feet.
class ScriptPresses : public EngineSystem {
  public:
    // Refs and not plain pointers, since an object can be destroyed between the `press` line and
    // the input phase; OnInput skips a ref that yields null.
    std::vector<ObjectRef> pending;
    /// Services' answers to press, by name (see ServiceLayout).
    std::vector<std::string> pendingAnswers;
    /// Keys pressed and let go in the next frame.
    std::vector<Key> taps;
    /// Keys to hold from the next frame on (replacing those held before).
    std::optional<std::vector<Key>> hold;

    // Works in a fixed order: held keys, taps, buttons, then services' answers. The verbs only
    // fill the lists; this empties them once a frame, which is why `press`, `answer` and `key`
    // each owe a frame so that their effect is there for the next line.
    void OnInput(World& world) override {
        Keys& keys = Keys::Current();
        // Headless, nothing else ends a frame's key presses.
        if (!WindowBackend::Current()) keys.BeginFrame();
        // Unset means no change, while an empty list means let go of everything, so the two must
        // stay distinct.
        if (hold) {
            // Releasing comes before pressing: the other way round, a key in both the old and the
            // new list would end up released.
            for (Key key : held_) keys.Release(key);
            for (Key key : *hold) keys.Press(key);
            held_ = std::move(*hold);
            // Without the reset, the emptied list would count as a new hold in the next frame and
            // drop the keys just pressed.
            hold.reset();
        }
        for (Key key : taps) {
            keys.Press(key);
            // A tap on a key that `hold` keeps down must not let go of it.
            if (std::find(held_.begin(), held_.end(), key) == held_.end()) keys.Release(key);
        }
        taps.clear();
        std::vector<ObjectRef> now;
        // Taken out before the loop, since a handler may queue another press. That one then waits
        // for the next frame and cannot disturb the list being walked.
        now.swap(pending);
        for (auto& ref : now)
            if (GameObject* o = ref.get())
                if (auto* button = o->GetComponent<Button>()) button->Press();
        std::vector<std::string> answers;
        answers.swap(pendingAnswers);
        for (const std::string& name : answers) ServiceLayout::Press(world, name);
    }

  private:
    // What the last `hold` pressed, kept so that the next one knows what to release.
    std::vector<Key> held_;
};

// A whole number is taken as an index, anything else as a name. Both are checked before the load,
// so an unknown scene is status 2. No frames are owed, so the next line runs before another frame
// does.
int LoadScene(ScriptCall& call) {
    auto& scenes = call.world().scenes();
    // Wider than an int, so that an index such as 99999999999 is reported as out of range instead
    // of being looked up as a name.
    long long index = -1;
    if (NumberText::Whole(call.arg(1), index)) {
        if (index < 0 || index >= scenes.sceneCount())
            return call.Fail(2, "no scene with index " + call.arg(1));
        scenes.LoadScene(int(index));
    } else {
        if (scenes.IndexOf(call.arg(1)) < 0)
            return call.Fail(2, "no scene named '" + call.arg(1) + "'");
        scenes.LoadScene(call.arg(1));
    }
    return 0;
}

int WritePref(ScriptCall& call) {
    if (!Prefs::store()) return call.Fail(2, "pref needs an open saved game");
    const std::string& type = call.arg(2);
    if (type == "int") {
        int32_t value = 0;
        // Must fit 32 bits: `pref KEY int 3000000000` is refused, while the same digits under
        // `text` are stored as a text.
        if (!NumberText::Whole(call.arg(3), value))
            return call.Malformed("'" + call.arg(3) + "' is not a 32-bit whole number");
        Prefs::SetInt(call.arg(1), value);
    } else if (type == "text") {
        Prefs::SetString(call.arg(1), call.arg(3));
    } else {
        return call.Malformed("the type is int or text, not '" + type + "'");
    }
    return 0;
}

/// Changes one graphics option as the settings do: applied at once and kept in the saved game.
int SetGraphics(ScriptCall& call) {
    GraphicsSettings& graphics = GraphicsSettings::Of(call.world());
    // A copy with one option changed. An unknown key or value returns before Apply, so the options
    // in effect stay as they were.
    GraphicsOptions options = graphics.applied();
    std::string error;
    if (!GraphicsPrefs::Set(options, call.arg(1), call.arg(2), error)) return call.Malformed(error);
    graphics.Apply(options);
    return 0;
}

// Judges the button now but presses it in the next frame's input phase. A name that finds no
// button is status 2; a button that is hidden or disabled is a failed expectation, status 1.
int PressButton(ScriptCall& call) {
    int status = 0;
    auto* button = call.FindPart<Button>(1, "is not a button", status);
    if (!button) return status;
    GameObject* object = &button->gameObject();
    if (!object->activeInHierarchy())
        return call.Expected(call.arg(1), "a shown button", "it hidden (" + object->Path() + ")");
    // Either switch is enough to refuse the press: the component's own enabled flag or the
    // button's interactable flag.
    if (!button->enabled() || !button->interactable)
        return call.Expected(call.arg(1), "an interactable button", "it disabled");
    call.world().GetOrAddSystem<ScriptPresses>()->pending.emplace_back(object);
    // Lets the press land before the next line runs, so an expectation right after `press` sees
    // its effect.
    call.OweFrames(1);
    return 0;
}

// Looks only at the topmost card, so an answer on a card beneath it is not found. The first answer
// with that label wins. It is queued by name, and OnInput presses it in the next frame.
int PressServiceAnswer(ScriptCall& call) {
    const ServiceWidgets shown = ServiceLayout::Collect(call.world());
    const ServiceWidgets::Card* card = shown.top();
    if (!card) return call.Expected(call.arg(1), "a service's card on screen", "none");
    std::string answers;
    for (size_t i = 0; i < card->answers.size(); ++i) {
        const std::string& label = card->answers[i].label;
        if (label == call.arg(1)) {
            const ServiceLayout::Hit hit{ServiceLayout::Hit::Kind::Answer, card->id, i};
            call.world().GetOrAddSystem<ScriptPresses>()->pendingAnswers.push_back(
                ServiceLayout::NameOf(shown, hit));
            call.OweFrames(1);
            return 0;
        }
        // Collects the labels passed over for the failure message: after two answers it holds
        // "Yes", "No" with the quotes and the comma.
        answers += (answers.empty() ? "\"" : ", \"") + label + "\"";
    }
    const std::string found = answers.empty() ? "no answers" : "only " + answers;
    return call.Expected(call.arg(1), "an answer of that label",
                         found + " on \"" + card->title + "\"");
}

int WaitUnscaled(ScriptCall& call) {
    float seconds = 0;
    if (!ParseScriptFloat(call.arg(1), seconds) || seconds < 0)
        return call.Malformed("seconds are a number of at least 0");
    // The target is fixed when the line runs: at 12 s, `wait 0.5` ends once the clock reaches
    // 12.5, about 30 frames of 1/60 s later.
    call.WaitUntil(call.world().clock().unscaledTime() + double(seconds));
    return 0;
}

int RunFrames(ScriptCall& call) {
    int64_t count = 0;
    // 0 is accepted and owes nothing, so the next line follows at once.
    if (!NumberText::Whole(call.arg(1), count, int64_t(0)))
        return call.Malformed("frames are a whole number of at least 0");
    call.OweFrames(count);
    return 0;
}

// Always hands over three values in the order throttle, steer, brake, because Step reads them by
// index. It owes no frames itself; the input is submitted in the frames that later lines wait
// through.
int HoldDriving(ScriptCall& call) {
    std::vector<float> input(3);
    for (size_t i = 0; i < 3; ++i)
        if (!ParseScriptFloat(call.arg(i + 1), input[i]))
            return call.Malformed("'" + call.arg(i + 1) + "' is not a number");
    call.HoldDrive(input);
    return 0;
}

/// The keys named by the arguments; false (after failing the line) on a name of no key.
bool NamedKeys(ScriptCall& call, std::vector<Key>& keys, int& status) {
    // Starts at 1 because arg(0) is the verb itself. It stops at the first unknown name with the
    // list partly filled, so callers must not use the keys after false.
    for (size_t i = 1; i <= call.count(); ++i) {
        Key key{};
        if (!Keys::FromName(call.arg(i), key)) {
            status =
                call.Malformed("'" + call.arg(i) + "' names no key (Up, Left, Escape, P, ...)");
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

int TapKeys(ScriptCall& call) {
    std::vector<Key> keys;
    int status = 0;
    if (!NamedKeys(call, keys, status)) return status;
    auto* presses = call.world().GetOrAddSystem<ScriptPresses>();
    // Joins the keys to those already waiting instead of replacing them, so no queued tap is lost.
    presses->taps.insert(presses->taps.end(), keys.begin(), keys.end());
    call.OweFrames(1);
    return 0;
}

int HoldKeys(ScriptCall& call) {
    std::vector<Key> keys;
    int status = 0;
    // A lone `none` skips the name lookup and leaves the list empty, which OnInput takes as
    // letting go of everything held.
    if (!(call.count() == 1 && call.arg(1) == "none") && !NamedKeys(call, keys, status))
        return status;
    // Held keys drive through the keyboard's own path (and its steering ease); headless that path
    // is not there until a script needs it.
    if (!WindowBackend::Current()) call.world().GetOrAddSystem<DeviceInput>();
    // Ends an earlier `drive`, whose input would otherwise go on being submitted beside the
    // keyboard's.
    call.ReleaseDrive();
    // Replaces a hold not yet taken up: of two `hold` lines with no frame between them, only the
    // second counts. No frame is owed, so the keys go down in whichever frame comes next.
    call.world().GetOrAddSystem<ScriptPresses>()->hold = keys;
    return 0;
}

// The number of words tells the forms apart: 3 for `at OTHER`, 4 for a position, 5 for a position
// with a yaw.
int PlaceObject(ScriptCall& call) {
    int status = 0;
    const size_t words = call.count();
    // A quoted "at" is not the keyword; such a line falls through to the usage error.
    if (words == 3 && call.arg(2) == "at" && !call.token(2).quoted) {
        GameObject* object = call.Find(call.arg(1), status);
        if (!object) return status;
        GameObject* other = call.Find(call.arg(3), status);
        if (!other) return status;
        object->transform().SetPose(other->transform().position(), other->transform().rotation());
        // The hook is optional here, unlike for `window` or `screenshot`: without it the object is
        // still moved and the line passes.
        if (call.hooks().placed) call.hooks().placed(*object);
        return 0;
    }
    if (words == 3) return call.Malformed();
    float at[4] = {0, 0, 0, 0};
    // Word 2 goes to at[0], so 5 words fill at[3] with the yaw. The verb table's maximum of 5
    // keeps the index inside the array.
    for (size_t i = 2; i <= words; ++i)
        if (!ParseScriptFloat(call.arg(i), at[i - 2]))
            return call.Malformed("'" + call.arg(i) + "' is not a number");
    GameObject* object = call.Find(call.arg(1), status);
    if (!object) return status;
    // With a yaw the whole rotation is replaced, pitch and roll becoming 0; without one the object
    // keeps the rotation it had.
    if (words == 5)
        object->transform().SetPose({at[0], at[1], at[2]}, Quat::Euler(0, at[3], 0));
    else
        object->transform().SetPosition({at[0], at[1], at[2]});
    if (call.hooks().placed) call.hooks().placed(*object);
    return 0;
}

int ResizeWindow(ScriptCall& call) {
    int width = 0, height = 0;
    // Each side has its own lower limit: `window 320 200` is refused because 200 is below 240. The
    // size is tested before the hook, so a bad one is reported even without a window.
    if (!NumberText::Whole(call.arg(1), width, 320, 16384) ||
        !NumberText::Whole(call.arg(2), height, 240, 16384))
        return call.Malformed("a size of 320x240 to 16384x16384 pixels");
    if (!call.hooks().windowSize) return call.Fail(2, "window needs the window");
    call.hooks().windowSize(width, height);
    call.OweFrames(2);  // the window system answers with the new size a frame later
    return 0;
}

int TakeScreenshot(ScriptCall& call) {
    if (!call.hooks().screenshot) return call.Fail(2, "screenshot needs the window");
    std::string error;
    // A picture that cannot be written is status 1, while a run without the hook is status 2.
    if (!call.hooks().screenshot(call.arg(1), error))
        return call.Fail(1, "screenshot " + call.arg(1) + " failed: " + error);
    call.OweFrames(1);  // the picture is taken at the end of the next frame
    return 0;
}

int SwitchAutopilot(ScriptCall& call) {
    const std::string& how = call.arg(1);
    if (how != "on" && how != "keyboard" && how != "off") return call.Malformed();
    if (!call.hooks().autopilot) return call.Fail(2, "autopilot is not available in this run");
    // Maps `on` to (true, false), `keyboard` to (true, true) and `off` to (false, false).
    call.hooks().autopilot(how != "off", how == "keyboard");
    return 0;
}

}  // namespace

// Handlers rely on these argument ranges. `key` and `hold` need at least one word and take any
// number, and the 3 to 5 of `place` matches the forms PlaceObject tells apart.
std::vector<ScriptVerb> ScriptControlVerbs() {
    constexpr size_t kAny = ScriptVerb::kAny;
    return {
        {"scene", 1, 1, "scene NAME|INDEX",
         "loads a scene directly, by build-list name (`MainMenu`, `GamePlay`) or index", LoadScene},
        {"pref", 3, 3, "pref KEY int|text VALUE", "writes a value to the saved game", WritePref},
        {"press", 1, 1, "press NAME",
         "presses the shown button of that name, as a click in the next frame (so it takes one "
         "frame); pressing a hidden or disabled button fails",
         PressButton},
        {"answer", 1, 1, "answer TEXT",
         "presses the answer of that label on the card a service shows on top (the consent "
         "form, an advert), as a click in the next frame",
         PressServiceAnswer},
        {"wait", 1, 1, "wait SECONDS",
         "runs frames for that many seconds of real (unscaled) time, 60 frames a second, so it "
         "also passes behind the pause screen",
         WaitUnscaled},
        {"frames", 1, 1, "frames N", "runs N frames", RunFrames},
        {"drive", 3, 3, "drive THROTTLE STEER BRAKE",
         "holds the driving input (throttle and steer -1..1, brake 0..1) until the next `drive`",
         HoldDriving},
        {"key", 1, kAny, "key NAME...",
         "presses and lets go of keys in the next frame (`Escape`, `P`, `Enter`, `Space`, `Up`, "
         "`PadStart`, ...)",
         TapKeys},
        {"hold", 1, kAny, "hold KEY... | hold none",
         "holds these keys from the next frame on and lets go of the others; held arrow keys "
         "drive as the keyboard does, steering eased",
         HoldKeys},
        {"place", 3, 5, "place NAME X Y Z [YAW] | place NAME at OTHER",
         "moves an object (and its body) to a world position in metres, yaw in degrees, or to "
         "another object's position and rotation",
         PlaceObject},
        {"window", 2, 2, "window WIDTH HEIGHT", "resizes the window (windowed only)", ResizeWindow},
        {"screenshot", 1, 1, "screenshot FILE",
         "writes the next frame to a PNG file (in the window only)", TakeScreenshot},
        {"autopilot", 1, 1, "autopilot on|keyboard|off",
         "lets the autopilot drive the current vehicle (keyboard: as a keyboard player, keys "
         "only and a reaction time late), or takes it off",
         SwitchAutopilot},
        {"graphics", 2, 2, "graphics KEY VALUE",
         "changes a graphics option by its saved-game key, as the settings do (applied and "
         "kept); `graphics GraphicsQuality low` chooses a preset",
         SetGraphics},
    };
}

}  // namespace furrow
