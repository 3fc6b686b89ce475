#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

class World;
class Mesh;
class Material;
class MeshRenderer;

/// One renderer as seen this frame: what to draw and where.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model;
    Vec3 center;   // world bounding sphere
    float radius = 0;
    int layer = 0;
    bool castShadows = true;
    bool instancing = true;
};

/// Draws that share a mesh and a material: instances [first, first + count) of instances().
struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    size_t first = 0;
    size_t count = 0;
    bool transparent = false;
    float distance = 0;  // to the camera, for ordering see-through batches back to front
};

/// Gathers the shown MeshRenderers of the live scenes and groups them into instanced batches for
/// a view. Needs no graphics context, so grouping and culling are tested headless.
class RenderQueue {
public:
    /// Reads every active, enabled renderer with a mesh and a material.
    void Collect(World& world);
    const std::vector<DrawItem>& items() const { return items_; }

    struct ViewFilter {
        Mat4 viewProj;            // objects outside this frustum are skipped
        Vec3 cameraPosition;
        uint32_t layerMask = 0xFFFFFFFFu;
        bool shadowCastersOnly = false;
    };
    /// Batches for one view: opaque first (grouped by material, then mesh), then see-through
    /// ones from far to near.
    void Build(const ViewFilter& view);
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Mat4>& instances() const { return instances_; }

    /// True when the sphere is at least partly inside the frustum of `viewProj`.
    static bool SphereVisible(const Mat4& viewProj, const Vec3& center, float radius);

private:
    std::vector<DrawItem> items_;
    std::vector<Batch> batches_;
    std::vector<Mat4> instances_;
    std::vector<uint32_t> order_;
};

}  // namespace furrow
