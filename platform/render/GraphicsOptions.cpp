/*
 * Turns quality presets into concrete values and recognises a preset from its values. ForPreset
 * holds the single table of picture parts, and MatchingPreset compares against what it returns, so
 * a changed value counts in both directions. Clamped rounds first and matches afterwards, which
 * makes the resulting preset follow from the parts. Parse compares with the text from Name, so the
 * two share one spelling.
 */
#include "platform/render/GraphicsOptions.h"

#include <algorithm>

namespace furrow {

namespace {

/// Rounds to the nearest ten inside [low, 100].
int Tens(int percent, int low) { return std::clamp((percent + 5) / 10 * 10, low, 100); }

}  // namespace

GraphicsOptions GraphicsOptions::ForPreset(QualityPreset preset, GraphicsOptions base) {
    // Low trades the most expensive work on a software renderer first: the shadow pass (a
    // framebuffer switch and a second drawing of the world) and the pixels shaded.
    switch (preset) {
        case QualityPreset::Low:
            base.shadows = ShadowQuality::Off;
            base.renderScalePercent = 50;
            base.particlePercent = 30;
            base.viewDistancePercent = 50;
            break;
        case QualityPreset::Medium:
            // Full scale: below it, stretching the picture (filtered, as any scale but half
            // needs) costs a software renderer more than the pixels it saves.
            base.shadows = ShadowQuality::Low;
            base.renderScalePercent = 100;
            base.particlePercent = 60;
            base.viewDistancePercent = 80;
            break;
        case QualityPreset::High:
            base.shadows = ShadowQuality::High;
            base.renderScalePercent = 100;
            base.particlePercent = 100;
            base.viewDistancePercent = 100;
            break;
        // The parts stay as base has them; just the preset field changes below.
        case QualityPreset::Custom:
            break;
    }
    base.preset = preset;
    return base;
}

GraphicsOptions GraphicsOptions::ForPreset(QualityPreset preset) {
    return ForPreset(preset, GraphicsOptions{});
}

QualityPreset GraphicsOptions::MatchingPreset() const {
    for (QualityPreset p : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}) {
        // Starting from these options leaves the window's parts out of the question: turning vsync
        // off on High still matches High. The stored preset field is not consulted either.
        const GraphicsOptions parts = ForPreset(p, *this);
        if (parts.shadows == shadows && parts.renderScalePercent == renderScalePercent &&
            parts.particlePercent == particlePercent &&
            parts.viewDistancePercent == viewDistancePercent)
            return p;
    }
    return QualityPreset::Custom;
}

GraphicsOptions GraphicsOptions::Clamped() const {
    GraphicsOptions o = *this;
    // Halves round up before the limits apply: 74 gives 70, 75 gives 80, and a render scale of 12
    // is raised to 50.
    o.renderScalePercent = Tens(renderScalePercent, kMinRenderScale);
    o.particlePercent = Tens(particlePercent, kMinParticles);
    o.viewDistancePercent = Tens(viewDistancePercent, kMinViewDistance);
    // Zero or less means no cap; 44 gives 30, while 45 and 144 both give 60.
    o.frameRateCap = frameRateCap <= 0 ? 0 : frameRateCap < 45 ? 30 : 60;
    // Matches the rounded copy, so High with particles at 97 becomes 100 and remains High.
    o.preset = o.MatchingPreset();
    return o;
}

int GraphicsOptions::shadowMapSize() const {
    return shadows == ShadowQuality::High ? 1024 : shadows == ShadowQuality::Low ? 512 : 0;
}

const char* GraphicsOptions::Name(QualityPreset preset) {
    switch (preset) {
        case QualityPreset::Low:
            return "low";
        case QualityPreset::Medium:
            return "medium";
        case QualityPreset::High:
            return "high";
        case QualityPreset::Custom:
            break;
    }
    return "custom";
}

const char* GraphicsOptions::Name(ShadowQuality shadows) {
    return shadows == ShadowQuality::Off ? "off" : shadows == ShadowQuality::Low ? "low" : "high";
}

// The match is exact, including case, and preset is left untouched when nothing matches.
bool GraphicsOptions::Parse(const std::string& text, QualityPreset& preset) {
    for (QualityPreset p :
         {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High, QualityPreset::Custom})
        if (text == Name(p)) {
            preset = p;
            return true;
        }
    return false;
}

bool GraphicsOptions::Parse(const std::string& text, ShadowQuality& shadows) {
    for (ShadowQuality s : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High})
        if (text == Name(s)) {
            shadows = s;
            return true;
        }
    return false;
}

}  // namespace furrow
