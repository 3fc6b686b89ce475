#pragma once
#include <string>

namespace furrow {

/// How sharp the sun's shadows are: none, a 512 or a 1024 texel map.
enum class ShadowQuality { Off, Low, High };
/// A named set of the picture's parts; Custom when the parts were changed one by one.
enum class QualityPreset { Low, Medium, High, Custom };

/// The player's graphics choices. The picture's parts (shadows, render scale, particles, view
/// distance) follow the preset until one is changed by itself; the window's parts (vsync, the
/// frame-rate cap, fullscreen, the frame-time overlay) are outside the preset.
struct GraphicsOptions {
    QualityPreset preset = QualityPreset::High;
    ShadowQuality shadows = ShadowQuality::High;
    int renderScalePercent = 100;   // share of the window's pixels the 3D world is drawn at
    int particlePercent = 100;      // share of every effect's particles that are emitted
    int viewDistancePercent = 100;  // share of the fog's reach that is drawn
    bool vsync = true;
    int frameRateCap = 60;  // frames a second at most: 30, 60, or 0 for no cap
    bool fullscreen = false;
    bool showFrameTime = false;  // the F3 overlay

    static constexpr int kMinRenderScale = 50, kMinParticles = 20, kMinViewDistance = 50;

    /// The picture's parts of a preset (Custom keeps what `base` has).
    static GraphicsOptions ForPreset(QualityPreset preset, GraphicsOptions base);
    static GraphicsOptions ForPreset(QualityPreset preset);
    /// The preset whose parts these are, else Custom.
    QualityPreset MatchingPreset() const;
    /// Brings every part into its range and steps (percentages to tens, the cap to 30/60/0);
    /// the preset becomes the one the parts match.
    GraphicsOptions Clamped() const;
    /// Whether the UI's shapes get soft edges: all but the Low preset (hard edges are cheaper).
    bool smoothUiEdges() const { return preset != QualityPreset::Low; }
    /// Whether the sky is drawn with its gradient, sun glow and clouds: all but the Low preset,
    /// whose sky is the horizon's colour alone (the frame's clear, no pass of its own).
    bool skyDetail() const { return preset != QualityPreset::Low; }
    /// The fewest frames between two looks for changes on a map's picture: 4 on Low, else 2.
    int mapInterval() const { return preset == QualityPreset::Low ? 4 : 2; }
    /// The shadow map's size in texels; 0 without shadows.
    int shadowMapSize() const;

    static const char* Name(QualityPreset preset);   // "low", "medium", "high", "custom"
    static const char* Name(ShadowQuality shadows);  // "off", "low", "high"
    /// False when `text` names none.
    static bool Parse(const std::string& text, QualityPreset& preset);
    static bool Parse(const std::string& text, ShadowQuality& shadows);

    bool operator==(const GraphicsOptions&) const = default;
};

}  // namespace furrow
