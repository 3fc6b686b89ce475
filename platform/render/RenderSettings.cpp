/*
 * Gives access to a world's render settings and turns the stored sky material, if there is one,
 * into the look to draw with.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"

namespace furrow {

RenderSettings& RenderSettings::Of(World& world) { return *world.GetOrAddSystem<RenderSettings>(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { skybox_ = std::move(sky); }

SkyLook RenderSettings::look() const {
    if (!skybox_) return SkyLook::Clear();
    if (skybox_->sky()) return *skybox_->sky();
    SkyLook tinted = SkyLook::Clear();
    tinted.zenith = skybox_->color();
    tinted.horizon = Color::Lerp(skybox_->color(), Color::White(), 0.6f);
    // Fog shares the horizon's colour so distant land fades into the sky.
    tinted.fogColor = tinted.horizon;
    return tinted;
}

}  // namespace furrow
