/*
 * Keeps one shared material and one shared texture per name for a world, so callers asking for the
 * same name get the same object.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/core/World.h"

namespace furrow {

MaterialLibrary& MaterialLibrary::Of(World& world) {
    return *world.GetOrAddSystem<MaterialLibrary>();
}

std::shared_ptr<Material> MaterialLibrary::GetOrCreate(const std::string& name,
                                                       const Color& color) {
    // Indexing inserts a null pointer for a new name, which the next line fills. For a name
    // already present, color is ignored.
    auto& slot = materials_[name];
    if (!slot) slot = Material::Make(name, color);
    return slot;
}

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) return;
    std::string name = material->name();
    // Replacing an entry does not touch objects that still hold the old material; they keep it
    // alive and go on using it.
    materials_[name] = std::move(material);
}

std::shared_ptr<Texture> MaterialLibrary::FindTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialLibrary::AddTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    std::string name = texture->name();
    textures_[name] = std::move(texture);
}

std::vector<std::string> MaterialLibrary::TextureNames() const {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [n, t] : textures_) names.push_back(n);
    return names;
}

}  // namespace furrow
