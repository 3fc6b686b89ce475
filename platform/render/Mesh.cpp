#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace furrow {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

bool Bounds::Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId++) {}

void Mesh::Grow(const Vec3& p) {
    // The first point replaces the box outright; merging it with the default zero box would
    // wrongly take in the origin.
    if (empty_) {
        bounds_.min = bounds_.max = p;
        empty_ = false;
        return;
    }
    bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y),
                   std::min(bounds_.min.z, p.z)};
    bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y),
                   std::max(bounds_.max.z, p.z)};
}

uint32_t Mesh::AddVertex(const Vertex& v) {
    vertices_.push_back(v);
    Grow(v.position);
    ++version_;
    return uint32_t(vertices_.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t n = uint32_t(vertices_.size());
    if (a >= n || b >= n || c >= n) return;  // an index past the vertices would read garbage
    indices_.insert(indices_.end(), {a, b, c});
    ++version_;
}

void Mesh::AddFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    // Game space is left-handed: counter-clockwise seen from the front gives (c-a) x (b-a).
    Vec3 n = Cross(c - a, b - a).Normalized();
    // Three fresh vertices per triangle, because a shared vertex could hold only one normal.
    uint32_t i = AddVertex({a, n, 0, 0, color});
    AddVertex({b, n, 1, 0, color});
    AddVertex({c, n, 1, 1, color});
    AddTriangle(i, i + 1, i + 2);
}

void Mesh::AddFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Color& color) {
    // The normal comes from a, b and c alone, so d should lie in their plane.
    Vec3 n = Cross(c - a, b - a).Normalized();
    uint32_t i = AddVertex({a, n, 0, 0, color});
    AddVertex({b, n, 1, 0, color});
    AddVertex({c, n, 1, 1, color});
    AddVertex({d, n, 0, 1, color});
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

void Mesh::Append(const Mesh& other, const Mat4& transform, const Color& tint) {
    // Normals go through the inverse transpose so non-uniform scales keep them perpendicular.
    Mat4 inv = transform.Inverse();
    uint32_t base = uint32_t(vertices_.size());
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    for (Vertex v : other.vertices_) {
        v.position = transform.TransformPoint(v.position);
        Vec3 n = v.normal;
        v.normal = Vec3{inv.m[0] * n.x + inv.m[1] * n.y + inv.m[2] * n.z,
                        inv.m[4] * n.x + inv.m[5] * n.y + inv.m[6] * n.z,
                        inv.m[8] * n.x + inv.m[9] * n.y + inv.m[10] * n.z}
                       .Normalized();
        v.color = v.color * tint;
        vertices_.push_back(v);
        Grow(v.position);
    }
    for (uint32_t i : other.indices_) indices_.push_back(base + i);
    ++version_;
}

void Mesh::SetLod(std::shared_ptr<const Mesh> simpler, float distance) {
    // A chain that loops back would never end; refuse it.
    for (const Mesh* m = simpler.get(); m; m = m->lod_.get())
        if (m == this) return;
    // A null simpler ends the chain here. The version stays as it was, since this mesh's own
    // geometry is unchanged.
    lod_ = std::move(simpler);
    lodDistance_ = distance;
}

const Mesh* Mesh::LodFor(float distance) const {
    const Mesh* m = this;
    while (m->lod_ && distance >= m->lodDistance_) m = m->lod_.get();
    return m;
}

const Mesh* Mesh::simplest() const {
    const Mesh* m = this;
    while (m->lod_) m = m->lod_.get();
    return m;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    bounds_ = {};
    empty_ = true;
    ++version_;
}

void Mesh::MarkChanged() {
    // Starting from empty lets the box shrink as well as grow.
    empty_ = true;
    bounds_ = {};
    for (const Vertex& v : vertices_) Grow(v.position);
    ++version_;
}

}  // namespace furrow
