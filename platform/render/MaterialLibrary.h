#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace furrow {

class World;

/// The world's named materials and textures. They outlive scene changes (a texture put on a
/// material in one scene is still there when the next scene is built).
/// Materials and textures are looked up by exact name.
class MaterialLibrary : public EngineSystem {
  public:
    /// The library of `world` (created on first use).
    static MaterialLibrary& Of(World& world);

    /// The material of that name, created with `color` the first time it is asked for.
    std::shared_ptr<Material> GetOrCreate(const std::string& name,
                                          const Color& color = Color::White());
    /// Null when there is none of that name.
    std::shared_ptr<Material> Find(const std::string& name) const;
    /// Adds or replaces the material under its own name.
    void Add(std::shared_ptr<Material> material);

    std::shared_ptr<Texture> FindTexture(const std::string& name) const;
    void AddTexture(std::shared_ptr<Texture> texture);
    std::vector<std::string> TextureNames() const;

    size_t materialCount() const { return materials_.size(); }

  private:
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace furrow
