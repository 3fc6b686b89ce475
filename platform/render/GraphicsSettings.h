#pragma once
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/render/GraphicsOptions.h"

namespace furrow {

class World;

/// The graphics options in effect. Whoever changes them (the settings panel, F3, F11) goes
/// through Apply; the window puts them into effect through `onApply`, and the game keeps them
/// through `onChange`. Headless nothing is drawn, but the options still hold here.
class GraphicsSettings : public EngineSystem {
  public:
    static GraphicsSettings& Of(World& world);
    /// The running game's (the newest world's), for settings rows that are not given a world;
    /// null when no world has them.
    static GraphicsSettings* Current() { return current_; }

    GraphicsSettings() { current_ = this; }
    ~GraphicsSettings() override {
        if (current_ == this) current_ = nullptr;
    }
    GraphicsSettings(const GraphicsSettings&) = delete;
    GraphicsSettings& operator=(const GraphicsSettings&) = delete;

    const GraphicsOptions& applied() const { return applied_; }
    /// Puts `options` (brought into range) into effect and reports them to `onChange`; options
    /// that change nothing are neither applied again nor reported.
    void Apply(const GraphicsOptions& options);
    /// The same without the report: options that were read from where they are kept.
    void Restore(const GraphicsOptions& options);
    /// Chooses a preset: its parts replace the picture's, the window's parts stay.
    void ApplyPreset(QualityPreset preset);

    /// Called with every change, also by Restore (the window's side of applying).
    std::function<void(const GraphicsOptions&)> onApply;
    /// Called with the options a player (or a script acting as one) changed.
    std::function<void(const GraphicsOptions&)> onChange;

  private:
    GraphicsOptions applied_;
    static inline GraphicsSettings* current_ = nullptr;
};

}  // namespace furrow
