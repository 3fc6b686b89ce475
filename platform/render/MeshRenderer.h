#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace furrow {

/// Draws a shared mesh with a shared material at its object's world pose. Swapping the material
/// (a worked field cell) or changing the material itself (a skin) shows on the next frame.
/// Headless it only holds its references.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    /// The material shared with every other renderer that holds it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    bool castShadows = true;
    bool receiveShadows = true;
    /// Renderers with the same mesh and material and this hint set are drawn together in one
    /// instanced call (a grid of equal cells, rows of posts).
    bool instancing = true;

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace furrow
