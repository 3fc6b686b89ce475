#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace furrow {

/// One vertex of a mesh: position and normal in the mesh's own space (metres), texture
/// coordinates, and a colour that multiplies the material (composite meshes paint their parts
/// this way, so a building with white trim is still one mesh and one material).
struct Vertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    float u = 0, v = 0;
    Color color = Color::White();
};

/// Axis-aligned box in mesh space.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(const Vec3& p) const;
};

/// Triangles kept on the CPU; the renderer uploads them on first use and again when the version
/// changes. Meshes are shared between renderers through std::shared_ptr.
class Mesh {
  public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }

    /// Appends a vertex; returns its index.
    uint32_t AddVertex(const Vertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// A flat-shaded triangle (its own three vertices, normal from the winding: counter-clockwise
    /// seen from the front).
    void AddFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);
    /// A flat quad a-b-c-d, counter-clockwise seen from the front, with UVs 0..1 over it.
    void AddFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                     const Color& color);
    /// Appends every triangle of `other`, moved by `transform` and tinted by `tint`.
    void Append(const Mesh& other, const Mat4& transform, const Color& tint = Color::White());
    void Clear();
    /// Call after editing vertices by hand (the Add functions keep bounds and version up to date).
    void MarkChanged();

    /// Unique for the life of the process (renderer caches key on it, never on the address).
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    /// A simpler stand-in drawn instead from `distance` metres away (and chained further by
    /// its own stand-in). Maps always draw the simplest one.
    void SetLod(std::shared_ptr<const Mesh> simpler, float distance);
    /// The mesh to draw at `distance` metres from the camera.
    const Mesh* LodFor(float distance) const;
    const Mesh* simplest() const;

  private:
    void Grow(const Vec3& p);

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    bool empty_ = true;
    std::shared_ptr<const Mesh> lod_;
    float lodDistance_ = 0;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace furrow
