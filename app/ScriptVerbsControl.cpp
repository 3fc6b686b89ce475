// Verbs that act on the game: load scenes, write the saved game, press, wait, drive, move.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/ScriptCall.h"
#include "app/ScriptVerbs.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/window/ServiceLayout.h"
#include "platform/window/WindowBackend.h"

namespace furrow {
namespace {

/// Presses buttons in the input phase of the next frame, where a pointer's click would land, so
/// that what a handler does (a scene change, a destroyed object) takes effect at the frame's
/// named points and never under the handler's feet.
class ScriptPresses : public EngineSystem {
  public:
    std::vector<ObjectRef> pending;
    /// Services' answers to press, by name (see ServiceLayout).
    std::vector<std::string> pendingAnswers;
    /// Keys pressed and let go in the next frame.
    std::vector<Key> taps;
    /// Keys to hold from the next frame on (replacing those held before).
    std::optional<std::vector<Key>> hold;

    void OnInput(World& world) override {
        Keys& keys = Keys::Current();
        // Headless, nothing else ends a frame's key presses.
        if (!WindowBackend::Current()) keys.BeginFrame();
        if (hold) {
            for (Key k : held_) keys.Release(k);
            for (Key k : *hold) keys.Press(k);
            held_ = std::move(*hold);
            hold.reset();
        }
        for (Key k : taps) {
            keys.Press(k);
            if (std::find(held_.begin(), held_.end(), k) == held_.end()) keys.Release(k);
        }
        taps.clear();
        std::vector<ObjectRef> now;
        now.swap(pending);
        for (auto& ref : now)
            if (GameObject* o = ref.get())
                if (auto* button = o->GetComponent<Button>()) button->Press();
        std::vector<std::string> answers;
        answers.swap(pendingAnswers);
        for (const std::string& name : answers) ServiceLayout::Press(world, name);
    }

  private:
    std::vector<Key> held_;
};

int LoadScene(ScriptCall& c) {
    auto& scenes = c.world().scenes();
    long long index = -1;
    if (ParseScriptInt(c.arg(1), index)) {
        if (index < 0 || index >= scenes.sceneCount())
            return c.Fail(2, "no scene with index " + c.arg(1));
        scenes.LoadScene(int(index));
    } else {
        if (scenes.IndexOf(c.arg(1)) < 0) return c.Fail(2, "no scene named '" + c.arg(1) + "'");
        scenes.LoadScene(c.arg(1));
    }
    return 0;
}

int WritePref(ScriptCall& c) {
    if (!Prefs::store()) return c.Fail(2, "pref needs an open saved game");
    const std::string& type = c.arg(2);
    if (type == "int") {
        long long v = 0;
        if (!ParseScriptInt(c.arg(3), v) || v < INT32_MIN || v > INT32_MAX)
            return c.Malformed("'" + c.arg(3) + "' is not a 32-bit whole number");
        Prefs::SetInt(c.arg(1), int32_t(v));
    } else if (type == "text") {
        Prefs::SetString(c.arg(1), c.arg(3));
    } else {
        return c.Malformed("the type is int or text, not '" + type + "'");
    }
    return 0;
}

int PressButton(ScriptCall& c) {
    int status = 0;
    auto* button = c.FindPart<Button>(1, "is not a button", status);
    if (!button) return status;
    GameObject* o = &button->gameObject();
    if (!o->activeInHierarchy())
        return c.Expected(c.arg(1), "a shown button", "it hidden (" + o->Path() + ")");
    if (!button->enabled() || !button->interactable)
        return c.Expected(c.arg(1), "an interactable button", "it disabled");
    c.world().GetOrAddSystem<ScriptPresses>()->pending.emplace_back(o);
    c.OweFrames(1);
    return 0;
}

int PressServiceAnswer(ScriptCall& c) {
    const ServiceWidgets shown = ServiceLayout::Collect(c.world());
    const ServiceWidgets::Card* card = shown.top();
    if (!card) return c.Expected(c.arg(1), "a service's card on screen", "none");
    std::string answers;
    for (const auto& answer : card->answers) {
        if (answer.label == c.arg(1)) {
            c.world().GetOrAddSystem<ScriptPresses>()->pendingAnswers.push_back("answer:" +
                                                                                answer.label);
            c.OweFrames(1);
            return 0;
        }
        answers += (answers.empty() ? "\"" : ", \"") + answer.label + "\"";
    }
    const std::string found = answers.empty() ? "no answers" : "only " + answers;
    return c.Expected(c.arg(1), "an answer of that label", found + " on \"" + card->title + "\"");
}

int WaitUnscaled(ScriptCall& c) {
    float s = 0;
    if (!ParseScriptFloat(c.arg(1), s) || s < 0)
        return c.Malformed("seconds are a number of at least 0");
    c.WaitUntil(c.world().clock().unscaledTime() + double(s));
    return 0;
}

int RunFrames(ScriptCall& c) {
    long long count = 0;
    if (!ParseScriptInt(c.arg(1), count) || count < 0)
        return c.Malformed("frames are a whole number of at least 0");
    c.OweFrames(count);
    return 0;
}

int HoldDriving(ScriptCall& c) {
    std::vector<float> v(3);
    for (size_t i = 0; i < 3; ++i)
        if (!ParseScriptFloat(c.arg(i + 1), v[i]))
            return c.Malformed("'" + c.arg(i + 1) + "' is not a number");
    DrivingInput::Player().Set(v[0], v[1], v[2]);
    c.HoldDrive(v);
    return 0;
}

/// The keys named by the arguments; false (after failing the line) on a name of no key.
bool NamedKeys(ScriptCall& c, std::vector<Key>& keys, int& status) {
    for (size_t i = 1; i <= c.count(); ++i) {
        Key k{};
        if (!Keys::FromName(c.arg(i), k)) {
            status = c.Malformed("'" + c.arg(i) + "' names no key (Up, Left, Escape, P, ...)");
            return false;
        }
        keys.push_back(k);
    }
    return true;
}

int TapKeys(ScriptCall& c) {
    std::vector<Key> keys;
    int status = 0;
    if (!NamedKeys(c, keys, status)) return status;
    auto* presses = c.world().GetOrAddSystem<ScriptPresses>();
    presses->taps.insert(presses->taps.end(), keys.begin(), keys.end());
    c.OweFrames(1);
    return 0;
}

int HoldKeys(ScriptCall& c) {
    std::vector<Key> keys;
    int status = 0;
    if (!(c.count() == 1 && c.arg(1) == "none") && !NamedKeys(c, keys, status)) return status;
    // Held keys drive through the keyboard's own path (and its steering ease); headless that path
    // is not there until a script needs it.
    if (!WindowBackend::Current()) c.world().GetOrAddSystem<DeviceInput>();
    c.ReleaseDrive();
    c.world().GetOrAddSystem<ScriptPresses>()->hold = keys;
    return 0;
}

int PlaceObject(ScriptCall& c) {
    int status = 0;
    const size_t n = c.count();
    if (n == 3 && c.arg(2) == "at" && !c.token(2).quoted) {
        GameObject* o = c.Find(c.arg(1), status);
        if (!o) return status;
        GameObject* other = c.Find(c.arg(3), status);
        if (!other) return status;
        o->transform().SetPose(other->transform().position(), other->transform().rotation());
        if (c.hooks().placed) c.hooks().placed(*o);
        return 0;
    }
    if (n == 3) return c.Malformed();
    float at[4] = {0, 0, 0, 0};
    for (size_t i = 2; i <= n; ++i)
        if (!ParseScriptFloat(c.arg(i), at[i - 2]))
            return c.Malformed("'" + c.arg(i) + "' is not a number");
    GameObject* o = c.Find(c.arg(1), status);
    if (!o) return status;
    if (n == 5)
        o->transform().SetPose({at[0], at[1], at[2]}, Quat::Euler(0, at[3], 0));
    else
        o->transform().SetPosition({at[0], at[1], at[2]});
    if (c.hooks().placed) c.hooks().placed(*o);
    return 0;
}

int ResizeWindow(ScriptCall& c) {
    long long w = 0, h = 0;
    if (!ParseScriptInt(c.arg(1), w) || !ParseScriptInt(c.arg(2), h) || w < 320 || h < 240 ||
        w > 16384 || h > 16384)
        return c.Malformed("a size of 320x240 to 16384x16384 pixels");
    if (!c.hooks().windowSize) return c.Fail(2, "window needs the window");
    c.hooks().windowSize(int(w), int(h));
    c.OweFrames(2);  // the window system answers with the new size a frame later
    return 0;
}

int TakeScreenshot(ScriptCall& c) {
    if (!c.hooks().screenshot) return c.Fail(2, "screenshot needs the window");
    std::string error;
    if (!c.hooks().screenshot(c.arg(1), error))
        return c.Fail(1, "screenshot " + c.arg(1) + " failed: " + error);
    c.OweFrames(1);  // the picture is taken at the end of the next frame
    return 0;
}

int SwitchAutopilot(ScriptCall& c) {
    if (c.arg(1) != "on" && c.arg(1) != "off") return c.Malformed();
    if (!c.hooks().autopilot) return c.Fail(2, "autopilot is not available in this run");
    c.hooks().autopilot(c.arg(1) == "on");
    return 0;
}

}  // namespace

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
        {"autopilot", 1, 1, "autopilot on|off",
         "lets the autopilot drive the current vehicle, or takes it off", SwitchAutopilot},
    };
}

}  // namespace furrow
