#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/SkyLook.h"
#include "platform/render/Texture.h"

namespace furrow {

/// Surface of a mesh: a colour, an optional texture and how it is lit. Materials are shared:
/// every MeshRenderer holding the same std::shared_ptr<Material> changes with it, which is how a
/// skin chosen in one scene reaches the objects of the next.
class Material {
  public:
    enum class Shading { Lit, Unlit };
    enum class Blend { Opaque, Transparent };

    explicit Material(std::string name, const Color& color = Color::White());

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    /// The main texture (null: colour only). The texture is multiplied by the colour.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t);
    /// Repeats of the texture across the mesh's 0..1 UVs.
    float tilingU() const { return tilingU_; }
    float tilingV() const { return tilingV_; }
    void SetTiling(float u, float v);

    Shading shading() const { return shading_; }
    void SetShading(Shading s);
    Blend blend() const { return blend_; }
    void SetBlend(Blend b);
    /// Light the surface gives off by itself, added after lighting (arrows, markers, signs).
    const Color& emission() const { return emission_; }
    void SetEmission(const Color& c);
    /// 0 matte .. 1 glossy: strength of the sun's highlight.
    float gloss() const { return gloss_; }
    void SetGloss(float g);

    /// Opaque batches are drawn by this order first, then near to far. Broad surfaces that
    /// everything stands on (the ground) go later, so the pixels hidden behind what stands on
    /// them fail the depth test instead of being shaded twice.
    int drawOrder() const { return drawOrder_; }
    void SetDrawOrder(int order);

    /// Set on materials used as the scene's sky (RenderSettings::SetSkybox).
    const std::optional<SkyLook>& sky() const { return sky_; }
    void SetSky(const SkyLook& look);

    /// A copy with a new name (for one object that needs its own colour).
    std::shared_ptr<Material> Clone(std::string newName) const;

    uint64_t id() const { return id_; }
    /// Changes with every setter call.
    uint64_t version() const { return version_; }

    static std::shared_ptr<Material> Make(std::string name, const Color& color = Color::White());
    /// A sky material for one of the weathers.
    static std::shared_ptr<Material> Sky(std::string name, const SkyLook& look);

  private:
    void Changed() { ++version_; }

    std::string name_;
    Color color_;
    std::shared_ptr<Texture> texture_;
    float tilingU_ = 1, tilingV_ = 1;
    Shading shading_ = Shading::Lit;
    Blend blend_ = Blend::Opaque;
    Color emission_ = Color(0, 0, 0, 1);
    float gloss_ = 0.15f;
    int drawOrder_ = 0;
    std::optional<SkyLook> sky_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace furrow
