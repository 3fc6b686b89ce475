/*
 * Keeps the options in effect: they are clamped and stored before onApply runs, and Apply then
 * also reports them through onChange.
 */
#include "platform/render/GraphicsSettings.h"

#include "platform/core/World.h"

namespace furrow {

GraphicsSettings& GraphicsSettings::Of(World& world) {
    return *world.GetOrAddSystem<GraphicsSettings>();
}

void GraphicsSettings::Restore(const GraphicsOptions& options) {
    applied_ = options.Clamped();
    if (onApply) onApply(applied_);
}

void GraphicsSettings::Apply(const GraphicsOptions& options) {
    // Compared after clamping, so asking for 97 percent particles while 100 is applied counts as
    // no change.
    if (options.Clamped() == applied_) return;  // nothing changes, nothing to keep
    Restore(options);
    if (onChange) onChange(applied_);
}

void GraphicsSettings::ApplyPreset(QualityPreset preset) {
    Apply(GraphicsOptions::ForPreset(preset, applied_));
}

}  // namespace furrow
