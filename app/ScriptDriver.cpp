#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/content/TextFile.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowBackend.h"

namespace furrow {
namespace {

constexpr double kTimeEpsilon = 1e-6;

/// Presses buttons in the input phase of the next frame, where a pointer's click would land, so
/// that what a handler does (a scene change, a destroyed object) takes effect at the frame's
/// named points and never under the handler's feet.
class ScriptPresses : public EngineSystem {
public:
    std::vector<ObjectRef> pending;
    /// Keys pressed and let go in the next frame.
    std::vector<Key> taps;
    /// Keys to hold from the next frame on (replacing those held before).
    std::optional<std::vector<Key>> hold;

    void OnInput(World&) override {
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
    }

private:
    std::vector<Key> held_;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Number(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string VecText(const Vec3& v) {
    std::ostringstream o;
    o << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return o.str();
}

/// The label a script reads for an object: its own, else the first in its children.
Text* LabelOf(GameObject& o) {
    if (Text* t = o.GetComponent<Text>()) return t;
    return o.GetComponentInChildren<Text>(true);
}

std::string Usage(const std::string& verb) {
    if (verb == "scene") return "scene NAME|INDEX";
    if (verb == "pref") return "pref KEY int|text VALUE";
    if (verb == "press") return "press NAME";
    if (verb == "wait") return "wait SECONDS";
    if (verb == "frames") return "frames N";
    if (verb == "drive") return "drive THROTTLE STEER BRAKE";
    if (verb == "key") return "key NAME";
    if (verb == "hold") return "hold KEY... | hold none";
    if (verb == "place") return "place NAME X Y Z [YAW] | place NAME at OTHER";
    if (verb == "expect-text") return "expect-text NAME \"TEXT\"";
    if (verb == "expect-active") return "expect-active NAME true|false";
    if (verb == "expect-pref") return "expect-pref KEY VALUE";
    if (verb == "expect-timescale") return "expect-timescale VALUE";
    if (verb == "expect-event") return "expect-event NAME";
    if (verb == "expect-scene") return "expect-scene NAME";
    if (verb == "print") return "print NAME";
    if (verb == "screenshot") return "screenshot FILE";
    if (verb == "window") return "window WIDTH HEIGHT";
    if (verb == "autopilot") return "autopilot on|off";
    return {};
}

}  // namespace

ScriptDriver::ScriptDriver(World& world, ScriptHooks hooks)
    : ScriptDriver(world, std::move(hooks), std::cout, std::cerr) {}

ScriptDriver::ScriptDriver(World& world, ScriptHooks hooks, std::ostream& out, std::ostream& err)
    : world_(world), hooks_(std::move(hooks)), out_(out), err_(err) {}

void ScriptDriver::Load(std::istream& script, const std::string& fileName) {
    fileName_ = fileName;
    lines_.clear();
    for (std::string line; std::getline(script, line);) lines_.push_back(line);
    next_ = 0;
    currentLine_ = 0;
    finished_ = false;
    status_ = 0;
    failure_.clear();
    framesOwed_ = 0;
    waitUntil_.reset();
    heldDrive_.reset();
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].size() > kMaxLineBytes) {
            Fail(2, int(i + 1), "the line is longer than " + std::to_string(kMaxLineBytes) +
                                    " bytes; refused");
            return;
        }
}

int ScriptDriver::Run(std::istream& script, const std::string& fileName) {
    Load(script, fileName);
    return RunLoaded();
}

int ScriptDriver::RunLoaded() {
    while (Step()) {
        try {
            world_.Frame(kFrameSeconds);
        } catch (const std::exception& e) {
            Fail(1, currentLine_, std::string("the game failed: ") + e.what());
        }
    }
    return status_;
}

bool ScriptDriver::LoadFile(const std::string& path) {
    std::string text;
    try {
        text = TextFile::Read(path, "the script file", kMaxScriptBytes);
    } catch (const ContentError& e) {
        std::istringstream none;
        Load(none, path);
        Fail(2, 0, e.what());
        return false;
    }
    std::istringstream in(text);
    Load(in, path);
    return !finished_;
}

int ScriptDriver::RunFile(const std::string& path) {
    if (!LoadFile(path)) return status_;
    return RunLoaded();
}

int ScriptDriver::Fail(int status, int lineNumber, const std::string& message) {
    status_ = status;
    finished_ = true;
    framesOwed_ = 0;
    waitUntil_.reset();
    failure_ = fileName_ + ":" + std::to_string(lineNumber) + ": " + message;
    err_ << failure_ << "\n";
    out_ << "script " << (status == 1 ? "failed" : "stopped") << " at line " << lineNumber << "\n";
    return status;
}

void ScriptDriver::Finish() {
    finished_ = true;
    out_ << "script passed: " << fileName_ << "\n";
}

bool ScriptDriver::Waiting() {
    if (framesOwed_ > 0) {
        --framesOwed_;
        return true;
    }
    if (waitUntil_) {
        if (world_.clock().unscaledTime() + kTimeEpsilon < *waitUntil_) return true;
        waitUntil_.reset();
    }
    return false;
}

bool ScriptDriver::Step() {
    if (finished_) return false;
    for (;;) {
        if (Waiting()) {
            if (world_.quitRequested()) {
                Fail(1, currentLine_, "the game quit before the script was done");
                return false;
            }
            // Held input wins over anything that cleared it since the last frame.
            if (heldDrive_)
                DrivingInput::Player().Set((*heldDrive_)[0], (*heldDrive_)[1], (*heldDrive_)[2]);
            return true;
        }
        if (next_ >= lines_.size()) {
            Finish();
            return false;
        }
        const int number = int(next_) + 1;
        const std::string& line = lines_[next_++];
        if (RunLine(line, number) != 0) return false;
    }
}

int ScriptDriver::RunLine(const std::string& line, int lineNumber) {
    std::string error;
    auto tokens = TokenizeScriptLine(line, error);
    if (!tokens) return Fail(2, lineNumber, "malformed line: " + error);
    if (tokens->empty()) return 0;
    currentLine_ = lineNumber;
    // Echo the command as written, without the comment or surrounding blanks.
    size_t b = line.find_first_not_of(" \t"), e = line.find_last_not_of(" \t\r\n");
    out_ << fileName_ << ":" << lineNumber << ": " << line.substr(b, e - b + 1) << std::endl;
    try {
        return Execute(*tokens, lineNumber);
    } catch (const std::exception& ex) {
        return Fail(1, lineNumber, std::string("the game failed: ") + ex.what());
    }
}

GameObject* ScriptDriver::Resolve(const std::string& name, int lineNumber, int& status) {
    GameObject* o = world_.Find(name);
    if (!o) status = Fail(2, lineNumber, "no object named '" + name + "'");
    return o;
}

int ScriptDriver::Execute(const std::vector<ScriptToken>& args, int lineNumber) {
    const std::string& verb = args[0].text;
    const size_t n = args.size() - 1;  // arguments after the verb
    const std::string usage = Usage(verb);
    if (usage.empty()) return Fail(2, lineNumber, "unknown command '" + verb + "'");
    auto malformed = [&](const std::string& why = {}) {
        return Fail(2, lineNumber,
                    "malformed line" + (why.empty() ? std::string() : ": " + why) +
                        " (usage: " + usage + ")");
    };
    auto arity = [&](size_t want) { return n == want; };
    auto expected = [&](const std::string& what, const std::string& want,
                        const std::string& found) {
        return Fail(1, lineNumber, verb + " " + what + ": expected " + want + ", found " + found);
    };
    int status = 0;

    if (verb == "scene") {
        if (!arity(1)) return malformed();
        auto& scenes = world_.scenes();
        long long index = -1;
        if (ParseScriptInt(args[1].text, index)) {
            if (index < 0 || index >= scenes.sceneCount())
                return Fail(2, lineNumber, "no scene with index " + args[1].text);
            scenes.LoadScene(int(index));
        } else {
            if (scenes.IndexOf(args[1].text) < 0)
                return Fail(2, lineNumber, "no scene named '" + args[1].text + "'");
            scenes.LoadScene(args[1].text);
        }
        return 0;
    }
    if (verb == "pref") {
        if (!arity(3)) return malformed();
        if (!Prefs::store()) return Fail(2, lineNumber, "pref needs an open saved game");
        const std::string& type = args[2].text;
        if (type == "int") {
            long long v = 0;
            if (!ParseScriptInt(args[3].text, v) || v < INT32_MIN || v > INT32_MAX)
                return malformed("'" + args[3].text + "' is not a 32-bit whole number");
            Prefs::SetInt(args[1].text, int32_t(v));
        } else if (type == "text") {
            Prefs::SetString(args[1].text, args[3].text);
        } else {
            return malformed("the type is int or text, not '" + type + "'");
        }
        return 0;
    }
    if (verb == "press") {
        if (!arity(1)) return malformed();
        GameObject* o = Resolve(args[1].text, lineNumber, status);
        if (!o) return status;
        auto* button = o->GetComponent<Button>();
        if (!button) return Fail(2, lineNumber, "'" + args[1].text + "' is not a button");
        if (!o->activeInHierarchy())
            return expected(args[1].text, "a shown button", "it hidden (" + o->Path() + ")");
        if (!button->enabled() || !button->interactable)
            return expected(args[1].text, "an interactable button", "it disabled");
        world_.GetOrAddSystem<ScriptPresses>()->pending.push_back(ObjectRef(o));
        framesOwed_ = 1;
        return 0;
    }
    if (verb == "wait") {
        float s = 0;
        if (!arity(1) || !ParseScriptFloat(args[1].text, s) || s < 0)
            return malformed("seconds are a number of at least 0");
        waitUntil_ = world_.clock().unscaledTime() + double(s);
        return 0;
    }
    if (verb == "frames") {
        long long count = 0;
        if (!arity(1) || !ParseScriptInt(args[1].text, count) || count < 0)
            return malformed("frames are a whole number of at least 0");
        framesOwed_ = count;
        return 0;
    }
    if (verb == "drive") {
        std::vector<float> v(3);
        if (!arity(3)) return malformed();
        for (size_t i = 0; i < 3; ++i)
            if (!ParseScriptFloat(args[i + 1].text, v[i]))
                return malformed("'" + args[i + 1].text + "' is not a number");
        DrivingInput::Player().Set(v[0], v[1], v[2]);
        heldDrive_ = v;
        return 0;
    }
    if (verb == "key" || verb == "hold") {
        std::vector<Key> named;
        for (size_t i = 1; i < args.size(); ++i) {
            Key k{};
            if (verb == "hold" && args[i].text == "none" && args.size() == 2) break;
            if (!Keys::FromName(args[i].text, k))
                return malformed("'" + args[i].text + "' names no key (Up, Left, Escape, P, ...)");
            named.push_back(k);
        }
        if (named.empty() && verb == "key") return malformed();
        auto* presses = world_.GetOrAddSystem<ScriptPresses>();
        if (verb == "key") {
            presses->taps.insert(presses->taps.end(), named.begin(), named.end());
            framesOwed_ = 1;
            return 0;
        }
        // Held keys drive through the keyboard's own path (and its steering ease); headless that
        // path is not there until a script needs it.
        if (!WindowBackend::Current()) world_.GetOrAddSystem<DeviceInput>();
        heldDrive_.reset();
        presses->hold = named;
        return 0;
    }
    if (verb == "place") {
        if (n == 3 && args[2].text == "at" && !args[2].quoted) {
            GameObject* o = Resolve(args[1].text, lineNumber, status);
            if (!o) return status;
            GameObject* other = Resolve(args[3].text, lineNumber, status);
            if (!other) return status;
            o->transform().SetPose(other->transform().position(), other->transform().rotation());
            if (hooks_.placed) hooks_.placed(*o);
            return 0;
        }
        if (n != 4 && n != 5) return malformed();
        float c[4] = {0, 0, 0, 0};
        for (size_t i = 2; i <= n; ++i)
            if (!ParseScriptFloat(args[i].text, c[i - 2]))
                return malformed("'" + args[i].text + "' is not a number");
        GameObject* o = Resolve(args[1].text, lineNumber, status);
        if (!o) return status;
        if (n == 5)
            o->transform().SetPose({c[0], c[1], c[2]}, Quat::Euler(0, c[3], 0));
        else
            o->transform().SetPosition({c[0], c[1], c[2]});
        if (hooks_.placed) hooks_.placed(*o);
        return 0;
    }
    if (verb == "expect-text") {
        if (!arity(2)) return malformed();
        GameObject* o = Resolve(args[1].text, lineNumber, status);
        if (!o) return status;
        Text* t = LabelOf(*o);
        if (!t) return Fail(2, lineNumber, "'" + args[1].text + "' has no text label");
        if (t->text() != args[2].text)
            return expected(args[1].text, Quote(args[2].text), Quote(t->text()));
        return 0;
    }
    if (verb == "expect-active") {
        if (!arity(2) || (args[2].text != "true" && args[2].text != "false")) return malformed();
        GameObject* o = Resolve(args[1].text, lineNumber, status);
        if (!o) return status;
        const bool want = args[2].text == "true";
        if (o->activeInHierarchy() != want)
            return expected(args[1].text, want ? "shown" : "hidden",
                            o->activeInHierarchy() ? "shown" : "hidden");
        return 0;
    }
    if (verb == "expect-pref") {
        if (!arity(2)) return malformed();
        if (!Prefs::store()) return Fail(2, lineNumber, "expect-pref needs an open saved game");
        const std::string& key = args[1].text;
        const ScriptToken& want = args[2];
        const auto& entries = Prefs::store()->entries();
        auto it = entries.find(key);
        if (it == entries.end()) {
            if (want.text == "absent" && !want.quoted) return 0;
            return expected(key, want.quoted ? Quote(want.text) : want.text, "no stored value");
        }
        if (const auto* i = std::get_if<int32_t>(&it->second)) {
            long long w = 0;
            if (want.quoted || !ParseScriptInt(want.text, w) || w != *i)
                return expected(key, want.quoted ? Quote(want.text) : want.text,
                                std::to_string(*i) + " (a whole number)");
            return 0;
        }
        const std::string& found = std::get<std::string>(it->second);
        if (found != want.text || (want.text == "absent" && !want.quoted))
            return expected(key, want.quoted ? Quote(want.text) : want.text,
                            Quote(found) + " (a text)");
        return 0;
    }
    if (verb == "expect-timescale") {
        float want = 0;
        if (!arity(1) || !ParseScriptFloat(args[1].text, want)) return malformed();
        float found = world_.clock().timeScale();
        if (std::fabs(found - want) > 1e-4f)
            return Fail(1, lineNumber,
                        "expect-timescale: expected " + Number(want) + ", found " + Number(found));
        return 0;
    }
    if (verb == "expect-event") {
        if (!arity(1)) return malformed();
        if (!hooks_.analyticsEvents)
            return Fail(2, lineNumber, "expect-event needs the analytics service");
        auto events = hooks_.analyticsEvents();
        for (const auto& e : events)
            if (e == args[1].text) return 0;
        std::string found = events.empty() ? "no events" : "";
        for (size_t i = events.size() > 8 ? events.size() - 8 : 0; i < events.size(); ++i)
            found += (found.empty() ? "" : ", ") + events[i];
        if (events.size() > 8) found = "..., " + found;
        return Fail(
            1, lineNumber,
            "expect-event: expected " + args[1].text + " to have been sent, found " + found);
    }
    if (verb == "expect-scene") {
        if (!arity(1)) return malformed();
        auto& scenes = world_.scenes();
        const std::string found = scenes.activeSceneName();
        long long index = -1;
        bool match = found == args[1].text ||
                     (ParseScriptInt(args[1].text, index) && index == scenes.activeSceneIndex());
        if (!match)
            return Fail(1, lineNumber,
                        "expect-scene: expected " + args[1].text + ", found " +
                            (found.empty() ? "no scene" : found));
        return 0;
    }
    if (verb == "print") {
        if (!arity(1)) return malformed();
        GameObject* o = Resolve(args[1].text, lineNumber, status);
        if (!o) return status;
        std::ostringstream line;
        line << "  " << o->Path() << ": " << (o->activeInHierarchy() ? "shown" : "hidden")
             << ", at " << VecText(o->transform().position());
        if (Text* t = LabelOf(*o)) line << ", text " << Quote(t->text());
        if (auto* b = o->GetComponent<Button>())
            line << ", button " << (b->CanPress() ? "pressable" : "not pressable");
        if (auto* s = o->GetComponent<Slider>()) line << ", slider " << Number(s->value());
        out_ << line.str() << std::endl;
        return 0;
    }
    if (verb == "screenshot") {
        if (!arity(1)) return malformed();
        if (!hooks_.screenshot) return Fail(2, lineNumber, "screenshot needs the window");
        std::string error;
        if (!hooks_.screenshot(args[1].text, error))
            return Fail(1, lineNumber, "screenshot " + args[1].text + " failed: " + error);
        framesOwed_ = 1;  // the picture is taken at the end of the next frame
        return 0;
    }
    if (verb == "window") {
        long long w = 0, h = 0;
        if (!arity(2) || !ParseScriptInt(args[1].text, w) || !ParseScriptInt(args[2].text, h) ||
            w < 320 || h < 240 || w > 16384 || h > 16384)
            return malformed("a size of 320x240 to 16384x16384 pixels");
        if (!hooks_.windowSize) return Fail(2, lineNumber, "window needs the window");
        hooks_.windowSize(int(w), int(h));
        framesOwed_ = 2;  // the window system answers with the new size a frame later
        return 0;
    }
    if (verb == "autopilot") {
        if (!arity(1) || (args[1].text != "on" && args[1].text != "off")) return malformed();
        if (!hooks_.autopilot) return Fail(2, lineNumber, "autopilot is not available in this run");
        hooks_.autopilot(args[1].text == "on");
        return 0;
    }
    return Fail(2, lineNumber, "unknown command '" + verb + "'");
}

}  // namespace furrow
