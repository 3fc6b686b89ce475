/*
 * Builds the graphics tab as a list of SettingOption rows, each carrying the function that puts
 * its value into effect. Most rows change one field of the applied options through ApplyGraphics,
 * while the quality row swaps in ApplyQuality to set a whole preset. Both do nothing when there is
 * no current GraphicsSettings.
 */
#include "game/settings/GraphicsRows.h"

#include <string>

#include "game/flow/GraphicsPrefs.h"
#include "game/flow/SaveKeys.h"
#include "platform/i18n/Phrase.h"
#include "platform/render/GraphicsSettings.h"

namespace furrow {
namespace {

/// Changes the option under `key` in the running game (which keeps it in the saved game).
void ApplyGraphics(const std::string& key, int value) {
    GraphicsSettings* graphics = GraphicsSettings::Current();
    if (!graphics) return;
    // Starting from the options in effect keeps the other settings as they are when one key
    // changes.
    GraphicsOptions o = graphics->applied();
    std::string error;
    // Apply runs only if Set accepts the value, so a refused one leaves the running options alone.
    if (GraphicsPrefs::Set(o, key, std::to_string(value), error)) graphics->Apply(o);
}

/// "Custom" is what parts changed one by one make, not a choice of its own: stepping onto it
/// from a preset goes round to the other end (from High on to Low, from Low back to High).
void ApplyQuality(int value) {
    GraphicsSettings* graphics = GraphicsSettings::Current();
    if (!graphics) return;
    QualityPreset preset = QualityPreset(value);
    const QualityPreset now = graphics->applied().preset;
    // From High, one step up gives Custom and lands on Low. From Low, one step down wraps from -1
    // to 3, which is Custom too, and lands on High.
    if (preset == QualityPreset::Custom) {
        if (now == QualityPreset::Custom) return;
        preset = now == QualityPreset::High ? QualityPreset::Low : QualityPreset::High;
    }
    graphics->ApplyPreset(preset);
}

SettingOption Row(const char* key, const char* label, SettingOption::Kind kind, int defaultValue) {
    SettingOption o;
    o.name = key;
    o.label = label;
    o.kind = kind;
    o.key = key;
    o.defaultValue = defaultValue;
    // The field starts at 100, the slider's limit, so a toggle has to lower it.
    if (kind == SettingOption::Kind::Toggle) o.maxValue = 1;
    // The key is captured as a std::string, so the row owns its copy and does not depend on the
    // pointer passed in.
    o.apply = [name = std::string(key)](int value) { ApplyGraphics(name, value); };
    return o;
}

// Maximum 100 and step 10 come from SettingOption's own defaults; steps are counted up from
// `lowest`.
SettingOption Percent(const char* key, const char* label, int lowest) {
    SettingOption o = Row(key, label, SettingOption::Kind::Slider, 100);
    o.minValue = lowest;
    o.unit = "%";
    return o;
}

}  // namespace

SettingsPage GraphicsPage() {
    const GraphicsOptions high;
    SettingOption quality = Row(keys::kGraphicsQuality, ShownText("Quality"),
                                SettingOption::Kind::Choice, int(high.preset));
    // The index is cast straight to QualityPreset, so these must stay in the enum's order.
    quality.choices = {ShownText("LOW"), ShownText("MEDIUM"), ShownText("HIGH"),
                       ShownText("CUSTOM")};
    quality.apply = ApplyQuality;
    SettingOption shadows = Row(keys::kGraphicsShadows, ShownText("Shadows"),
                                SettingOption::Kind::Choice, int(high.shadows));
    shadows.choices = {ShownText("OFF"), ShownText("LOW"), ShownText("HIGH")};
    // Default 1 is an index into the choices below, "60 FPS", not a rate.
    SettingOption cap =
        Row(keys::kFrameRateCap, ShownText("Frame-rate cap"), SettingOption::Kind::Choice, 1);
    cap.choices = {ShownText("30 FPS"), ShownText("60 FPS"), ShownText("UNLIMITED")};
    SettingsPage page{"graphics", ShownText("GRAPHICS"), {}};
    page.options = {
        quality,
        shadows,
        Percent(keys::kGraphicsRenderScale, ShownText("Render scale"),
                GraphicsOptions::kMinRenderScale),
        Percent(keys::kGraphicsParticles, ShownText("Particles"), GraphicsOptions::kMinParticles),
        Percent(keys::kGraphicsViewDistance, ShownText("View distance"),
                GraphicsOptions::kMinViewDistance),
        Row(keys::kVsync, ShownText("Vsync"), SettingOption::Kind::Toggle, 1),
        cap,
        Row(keys::kWindowFullscreen, ShownText("Fullscreen"), SettingOption::Kind::Toggle, 0),
        Row(keys::kShowFrameTime, ShownText("Show frame time"), SettingOption::Kind::Toggle, 0),
    };
    page.compact = true;
    return page;
}

}  // namespace furrow
