// Verbs that look at the game: expectations that fail the script, and print.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <variant>

#include "app/ScriptCall.h"
#include "app/ScriptVerbs.h"
#include "game/flow/GraphicsPrefs.h"
#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/i18n/Translator.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Uses the stream's default six significant digits, so 1/3 reads 0.333333 in messages.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string VecText(const Vec3& point) {
    std::ostringstream out;
    out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
    return out.str();
}

/// The label a script reads for an object: its own, else the first in its children.
Text* LabelOf(GameObject& o) {
    // The object's own label wins even when a child has one too, so a text verb given a button's
    // name finds the caption below it.
    if (Text* label = o.GetComponent<Text>()) return label;
    return o.GetComponentInChildren<Text>(true);
}

// Compares the text as the label stores it, before any translation. An object that is missing or
// has no label gives status 2, a different text status 1.
int ExpectText(ScriptCall& call) {
    int status = 0;
    Text* label = call.FindPart(1, "has no text label", status, LabelOf);
    if (!label) return status;
    if (label->text() != call.arg(2))
        return call.Expected(call.arg(1), Quote(call.arg(2)), Quote(label->text()));
    return 0;
}

int ExpectShown(ScriptCall& call) {
    int status = 0;
    Text* label = call.FindPart(1, "has no text label", status, LabelOf);
    if (!label) return status;
    // Translates the stored text first, so the wanted text and the one in the failure message are
    // both in the language shown.
    const std::string shown = Translator::Shown(label->text());
    if (shown != call.arg(2)) return call.Expected(call.arg(1), Quote(call.arg(2)), Quote(shown));
    return 0;
}

int ExpectActive(ScriptCall& call) {
    // Checked before the object is looked up, so a word such as `yes` is reported as a usage error
    // and not taken for false.
    if (call.arg(2) != "true" && call.arg(2) != "false") return call.Malformed();
    int status = 0;
    GameObject* o = call.Find(call.arg(1), status);
    if (!o) return status;
    const bool want = call.arg(2) == "true";
    // Asks about the whole parent chain: an object that is switched on itself below a hidden
    // parent counts as hidden.
    if (o->activeInHierarchy() != want)
        return call.Expected(call.arg(1), want ? "shown" : "hidden",
                             o->activeInHierarchy() ? "shown" : "hidden");
    return 0;
}

// The stored value's type decides how the wanted word is compared. With the number 5 stored, `5`
// passes and `"5"` fails; with the text 5 stored, both pass. Without an open store nothing can be
// compared, so that is status 2 and not a failed expectation.
int ExpectPref(ScriptCall& call) {
    if (!Prefs::store()) return call.Fail(2, "expect-pref needs an open saved game");
    const std::string& key = call.arg(1);
    const ScriptToken& want = call.token(2);
    // Keeps the quotes in the failure message, so that a wanted text can be told from a wanted
    // number.
    const std::string wanted = want.quoted ? Quote(want.text) : want.text;
    const auto& entries = Prefs::store()->entries();
    auto it = entries.find(key);
    if (it == entries.end()) {
        // Only the bare word means no value; `"absent"` in quotes asks for that text and fails
        // here.
        if (want.text == "absent" && !want.quoted) return 0;
        return call.Expected(key, wanted, "no stored value");
    }
    if (const auto* stored = std::get_if<int32_t>(&it->second)) {
        int32_t wantedNumber = 0;
        // Compared as numbers and not as text. The bare word `absent` is no number, so it fails
        // here when a number is stored.
        if (want.quoted || !NumberText::Whole(want.text, wantedNumber) || wantedNumber != *stored)
            return call.Expected(key, wanted, std::to_string(*stored) + " (a whole number)");
        return 0;
    }
    const std::string& found = std::get<std::string>(it->second);
    // The second test is for a stored text that happens to read absent: the bare word asks for no
    // value, so it must fail although the texts are equal.
    if (found != want.text || (want.text == "absent" && !want.quoted))
        return call.Expected(key, wanted, Quote(found) + " (a text)");
    return 0;
}

/// The option in effect (not only stored): what the window draws with, headless the state it
/// would draw with.
int ExpectGraphics(ScriptCall& call) {
    const GraphicsOptions& applied = GraphicsSettings::Of(call.world()).applied();
    const std::string& key = call.arg(1);
    // An empty value marks an unknown key. Testing it first lets the message name the key instead
    // of blaming the value.
    if (GraphicsPrefs::ValueOf(applied, key).empty())
        return call.Malformed("'" + key + "' is no graphics option");
    // The wanted value in its stored form: a preset or shadows by name or number alike.
    std::string wanted, error;
    if (!GraphicsPrefs::StoredForm(key, call.arg(2), wanted, error)) return call.Malformed(error);
    // Both sides are in stored form here, so the spelling used in the script does not matter. The
    // message goes back to the script's word and the option's name.
    if (wanted != GraphicsPrefs::ValueOf(applied, key))
        return call.Expected(key, call.arg(2), GraphicsPrefs::NameOf(applied, key));
    return 0;
}

int ExpectTimescale(ScriptCall& call) {
    float want = 0;
    if (!ParseScriptFloat(call.arg(1), want)) return call.Malformed();
    float found = call.world().clock().timeScale();
    // The tolerance absorbs float rounding: for a wanted 0.5, a found 0.50005 passes and 0.5002
    // fails.
    if (std::fabs(found - want) > 1e-4f)
        return call.Fail(1,
                         "expect-timescale: expected " + Number(want) + ", found " + Number(found));
    return 0;
}

// Searches all the events sent so far, so it passes however long ago the event was sent and does
// not check order or number.
int ExpectEvent(ScriptCall& call) {
    if (!call.hooks().analyticsEvents)
        return call.Fail(2, "expect-event needs the analytics service");
    auto events = call.hooks().analyticsEvents();
    for (const auto& event : events)
        if (event == call.arg(1)) return 0;
    // The last few events say what happened instead.
    std::string found = events.empty() ? "no events" : "";
    // Lists at most the last eight: with 11 events it starts at index 3. The size is tested first
    // because subtracting 8 from a smaller unsigned size would wrap around to a huge index.
    for (size_t i = events.size() > 8 ? events.size() - 8 : 0; i < events.size(); ++i)
        found += (found.empty() ? "" : ", ") + events[i];
    // Marks that older events were left out of the list.
    if (events.size() > 8) found = "..., " + found;
    return call.Fail(
        1, "expect-event: expected " + call.arg(1) + " to have been sent, found " + found);
}

int ExpectScene(ScriptCall& call) {
    auto& scenes = call.world().scenes();
    const std::string found = scenes.activeSceneName();
    int index = -1;
    // The name is tried first, so a scene whose name is a number can still match by name. The
    // lower bound of 0 keeps a negative number from being taken as an index.
    bool match = found == call.arg(1) ||
                 (NumberText::Whole(call.arg(1), index, 0) && index == scenes.activeSceneIndex());
    if (!match)
        return call.Fail(1, "expect-scene: expected " + call.arg(1) + ", found " +
                                (found.empty() ? "no scene" : found));
    return 0;
}

// Fails only when the name finds no object. Label, button and slider are added just where the
// object has them, so their absence in the output is itself information.
int Print(ScriptCall& call) {
    int status = 0;
    GameObject* o = call.Find(call.arg(1), status);
    if (!o) return status;
    std::ostringstream line;
    line << "  " << o->Path() << ": " << (o->activeInHierarchy() ? "shown" : "hidden") << ", at "
         << VecText(o->transform().position());
    if (Text* label = LabelOf(*o)) line << ", text " << Quote(label->text());
    if (auto* b = o->GetComponent<Button>())
        line << ", button " << (b->CanPress() ? "pressable" : "not pressable");
    if (auto* slider = o->GetComponent<Slider>()) line << ", slider " << Number(slider->value());
    call.out() << line.str() << std::endl;
    return 0;
}

}  // namespace

// The first number of each entry is a promise to its handler: ExpectText reads arg(2) without a
// check, so lowering its minimum would let it read past the words.
std::vector<ScriptVerb> ScriptCheckVerbs() {
    return {
        {"expect-text", 2, 2, "expect-text NAME \"TEXT\"",
         "the object's label (its own, else the first in its children) reads exactly TEXT",
         ExpectText},
        {"expect-shown", 2, 2, "expect-shown NAME \"TEXT\"",
         "the same label as the player sees it, in the language shown (`expect-text` reads the "
         "English it is kept in)",
         ExpectShown},
        {"expect-active", 2, 2, "expect-active NAME true|false",
         "the object is shown (it and all its parents) or hidden", ExpectActive},
        {"expect-pref", 2, 2, "expect-pref KEY VALUE",
         "the saved game holds that integer, or that text (quote a text that looks like a "
         "number); `absent` expects no value",
         ExpectPref},
        {"expect-timescale", 1, 1, "expect-timescale VALUE",
         "the game's time scale (0 while paused)", ExpectTimescale},
        {"expect-graphics", 2, 2, "expect-graphics KEY VALUE",
         "the graphics option of that saved-game key is in effect with that value, as stored",
         ExpectGraphics},
        {"expect-event", 1, 1, "expect-event NAME",
         "an analytics event of that name has been sent so far", ExpectEvent},
        {"expect-scene", 1, 1, "expect-scene NAME", "the running scene", ExpectScene},
        {"print", 1, 1, "print NAME",
         "prints what the script sees of an object: path, shown or hidden, position, label, "
         "button, slider",
         Print},
    };
}

}  // namespace furrow
