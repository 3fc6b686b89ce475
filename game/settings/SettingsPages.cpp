/*
 * Builds the table of options behind the settings panel and moves values between that table, the
 * saved game and the running game. The pages are made once, on first use, and then shared by every
 * caller. StoredValue reads a value, StoreValue writes and applies one, and ApplyStoredSettings
 * walks the whole table at start. Values pass through the option's Normalised in both directions.
 * An option with its own load and store hooks goes round Prefs here, and key rows leave the value
 * path altogether, their bindings being loaded last.
 */
#include "game/settings/SettingsPages.h"

#include <algorithm>

#include "game/flow/AccessOptions.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/CameraLook.h"
#include "game/settings/ControlActions.h"
#include "game/settings/GraphicsRows.h"
#include "game/settings/LanguageSetting.h"
#include "game/settings/SoundVolumes.h"
#include "platform/i18n/Phrase.h"
#include "platform/input/DeviceInput.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

// Sets no range or step, so a volume keeps the ones a new SettingOption starts with; full volume
// is the default.
SettingOption Volume(const char* name, const char* label, const char* key, void (*apply)(int)) {
    SettingOption o;
    o.name = name;
    o.label = label;
    o.kind = SettingOption::Kind::Slider;
    o.key = key;
    o.defaultValue = 100;
    o.unit = "%";
    o.apply = apply;
    return o;
}

// Off by default, with the range held to 0 and 1. A null apply is allowed: both callers of apply
// test it first.
SettingOption Switch(const char* name, const char* label, const char* key, void (*apply)(int)) {
    SettingOption o;
    o.name = name;
    o.label = label;
    o.kind = SettingOption::Kind::Toggle;
    o.key = key;
    o.defaultValue = 0;
    o.minValue = 0;
    o.maxValue = 1;
    o.step = 1;
    o.apply = apply;
    return o;
}

// Carries an action instead of a value: no default and no apply are set, and ApplyStoredSettings
// passes over this kind.
SettingOption Binding(const char* action) {
    SettingOption o;
    o.name = action;
    o.label = ActionCaption(action);
    o.kind = SettingOption::Kind::Keys;
    o.key = keys::KeyBinding(action);
    o.action = action;
    return o;
}

std::vector<SettingsPage> MakePages() {
    SettingsPage sound{"sound", ShownText("SOUND"), {}};
    sound.options = {
        Volume("MasterVolume", ShownText("Master volume"), keys::kMasterVolume,
               SoundVolumes::ApplyMaster),
        Volume("MusicVolume", ShownText("Music"), keys::kMusicVolume, SoundVolumes::ApplyMusic),
        Volume("EffectsVolume", ShownText("Effects"), keys::kEffectsVolume,
               SoundVolumes::ApplyEffects),
    };

    SettingsPage driving{"driving", ShownText("DRIVING"), {}};
    SettingOption sensitivity;
    sensitivity.name = "SteeringSensitivity";
    sensitivity.label = ShownText("Steering sensitivity");
    sensitivity.key = keys::kSteeringSensitivity;
    sensitivity.defaultValue = 100;
    sensitivity.minValue = 50;
    sensitivity.maxValue = 150;
    sensitivity.unit = "%";
    // The stored percent becomes a factor: the range of 50 to 150 gives 0.5 to 1.5, and the
    // default of 100 gives 1.
    sensitivity.apply = [](int percent) {
        DeviceInput::SetSteeringSensitivity(float(percent) / 100);
    };
    SettingOption invert;
    invert.name = "InvertCamera";
    invert.label = ShownText("Invert camera look");
    invert.kind = SettingOption::Kind::Toggle;
    invert.key = keys::kInvertCamera;
    invert.defaultValue = 0;
    invert.minValue = 0;
    invert.maxValue = 1;
    invert.apply = [](int on) { CameraLook::invert = on != 0; };
    // The language is kept as its code ("de"), so a language added later moves no choice.
    SettingOption choice;
    choice.name = "Language";
    choice.label = ShownText("Language");
    choice.kind = SettingOption::Kind::Choice;
    choice.key = keys::kLanguage;
    const std::vector<std::string> shipped = LanguageSetting::Available();
    for (const std::string& code : shipped) choice.choices.push_back(LanguageSetting::NameOf(code));
    // Both hooks capture a copy of the same list that filled the choices, so an index means the
    // same language in all three. With the list {"en", "de"} and "de" current, load gives 1, and
    // storing 1 sets "de" again. A current language that is not in the list shows as the first
    // entry.
    choice.load = [shipped] {
        auto it = std::find(shipped.begin(), shipped.end(), LanguageSetting::CurrentLanguage());
        return it == shipped.end() ? 0 : int(it - shipped.begin());
    };
    choice.store = [shipped](int index) { LanguageSetting::SetLanguage(shipped[size_t(index)]); };
    driving.options = {sensitivity, invert, choice};

    SettingsPage controls{"controls", ShownText("CONTROLS"), {}};
    PlayerBindings();
    for (const char* action :
         {KeyBindings::kAccelerate, KeyBindings::kReverse, KeyBindings::kLeft, KeyBindings::kRight,
          KeyBindings::kBrake, actions::kResetPosition, actions::kCamera, actions::kLookLeft,
          actions::kLookRight, actions::kUnhitch, actions::kPause})
        controls.options.push_back(Binding(action));
    SettingsPage access{"access", ShownText("ACCESS"), {}};
    SettingOption uiScale;
    uiScale.name = "UiScale";
    uiScale.label = ShownText("UI scale");
    uiScale.key = keys::kUiScale;
    uiScale.defaultValue = 100;
    uiScale.minValue = AccessOptions::kMinUiScale;
    uiScale.maxValue = AccessOptions::kMaxUiScale;
    uiScale.step = AccessOptions::kUiScaleStep;
    uiScale.unit = "%";
    uiScale.apply = AccessOptions::ApplyUiScale;
    SettingOption accelerate =
        Switch("AccelerateToggle", ShownText("Accelerate"), keys::kAccelerateToggle,
               AccessOptions::ApplyAccelerateToggle);
    // Only the way the row is shown changes: the stored values are still 0 for Hold and 1 for
    // Toggle, so the order of the two captions must stay as it is.
    accelerate.kind = SettingOption::Kind::Choice;
    accelerate.choices = {ShownText("Hold"), ShownText("Toggle")};
    // Easy time has no apply function, so a change to it is only saved, and the pass at start
    // skips it.
    access.options = {
        uiScale,
        Switch("ReducedMotion", ShownText("Reduced motion"), keys::kReducedMotion,
               AccessOptions::ApplyReducedMotion),
        accelerate,
        Switch("EasyTime", ShownText("Easy time (+50 %)"), keys::kEasyTime, nullptr),
    };
    return {sound, driving, controls, access, GraphicsPage()};
}

}  // namespace

const std::vector<SettingsPage>& SettingsPages() {
    // The vector is never changed after it is built, so a pointer to one of its options, such as
    // the one in SettingsPanel::Row, stays valid.
    static const std::vector<SettingsPage> pages = MakePages();
    return pages;
}

int StoredValue(const SettingOption& option) {
    // An option with a load hook is read from there alone; its key and default are not looked at.
    if (option.load) return option.Normalised(option.load());
    // Presence is asked for separately because 0 is a real value: a volume stored as 0 must not
    // come back as the default 100.
    if (!Prefs::HasKey(option.key)) return option.Normalised(option.defaultValue);
    return option.Normalised(Prefs::GetInt(option.key));
}

int StoreValue(const SettingOption& option, int value) {
    const int stored = option.Normalised(value);
    // The store hook takes over both saving and effect, so neither Prefs nor apply is used after
    // it.
    if (option.store) {
        option.store(stored);
        return stored;
    }
    // Saved before it is applied, so an apply function that reads Prefs finds the new value.
    Prefs::SetInt(option.key, stored);
    if (option.apply) option.apply(stored);
    return stored;
}

// Options that were never saved are applied too, with their defaults. The language has no apply
// function and is therefore left out here.
void ApplyStoredSettings() {
    for (const SettingsPage& page : SettingsPages())
        for (const SettingOption& option : page.options)
            if (option.kind != SettingOption::Kind::Keys && option.apply)
                option.apply(StoredValue(option));
    LoadStoredBindings();
}

}  // namespace furrow
