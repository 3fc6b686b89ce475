#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/Material.h"
#include "platform/render/SkyLook.h"

namespace furrow {

class World;

/// Scene-wide look: the sky material (clear, rain, snow) and its fog. The gameplay scene's weather
/// component sets the sky at its first frame; the renderer reads it every frame.
class RenderSettings : public EngineSystem {
  public:
    static RenderSettings& Of(World& world);

    /// The sky material; null means the clear default sky.
    const std::shared_ptr<Material>& skybox() const { return skybox_; }
    /// A material without a sky look counts as the clear sky tinted by its colour.
    void SetSkybox(std::shared_ptr<Material> sky);
    /// The look in effect: the skybox's, or the clear default.
    SkyLook look() const;

    bool fog = true;

  private:
    std::shared_ptr<Material> skybox_;
};

}  // namespace furrow
