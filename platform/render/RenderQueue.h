#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShadowFootprints.h"

namespace furrow {

class World;
class GameObject;
class Mesh;
class Material;
class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;

/// One renderer as seen this frame: what to draw and where.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model;
    Vec3 center;  // world bounding sphere
    float radius = 0;
    float bottom = 0;  // lowest world height of its bounding box
    int layer = 0;
    bool castShadows = true;
    bool instancing = true;
    /// On an object that a physics body carries (or is one): a vehicle, a trailer.
    bool moving = false;
};

/// Draws that share a mesh and a material: instances [first, first + count) of instances().
struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    size_t first = 0;
    size_t count = 0;
    bool transparent = false;
    bool shadowed = false;  // within the shadow map's reach (see ViewFilter::shadowReach)
    float distance = 0;     // to the camera: nearest member (opaque), farthest (see-through)
};

/// Gathers the shown MeshRenderers of the live scenes and groups them into instanced batches for
/// a view. Needs no graphics context, so grouping and culling are tested headless.
class RenderQueue {
  public:
    /// Reads every active, enabled renderer with a mesh and a material, and on the same walk the
    /// enabled cameras, lights and particle effects.
    void Collect(World& world);
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    struct ViewFilter {
        Mat4 viewProj;  // objects outside this frustum are skipped
        Vec3 cameraPosition;
        uint32_t layerMask = 0xFFFFFFFFu;
        bool shadowCastersOnly = false;
        /// Objects whose bounding sphere is smaller are left out (maps skip the small stuff).
        float minRadius = 0;
        /// Leave out what moves (see DrawItem::moving): a map's still picture.
        bool stillOnly = false;
        /// Objects wholly farther than this from the camera are left out (0: no limit).
        float maxDistance = 0;
        /// Where detail is judged from (the main camera, also for its shadows), and whether to
        /// draw the simplest stand-in of every mesh (maps).
        Vec3 lodOrigin;
        bool simplest = false;
        /// Distances for detail are judged times this: above 1 the simpler stand-ins come in
        /// closer (a shorter view distance).
        float lodScale = 1;
        /// The shadow map's orthographic view-projection, if shadows are looked up: objects
        /// are batched apart by whether their bounds reach into the square it covers.
        const Mat4* shadowReach = nullptr;
        /// Shadow passes: the views that show the shadows, and the way the light travels.
        /// Casters whose shadow cannot fall into any of them (their bounds swept along the light
        /// down to the lowest object those views show) are left out.
        const std::vector<Mat4>* shadowedViews = nullptr;
        Vec3 lightDirection{0, -1, 0};
        /// With a shadow reach, where the shadows in the map can fall (see
        /// shadowFootprints()): what lies in the square but outside them is not shadowed.
        const ShadowFootprints* shadowFootprints = nullptr;
    };
    /// Batches for one view: opaque first, by their material's draw order and then near to far
    /// (so hidden pixels are not shaded), then
    /// see-through ones from far to near.
    void Build(const ViewFilter& view);
    const std::vector<Batch>& batches() const { return batches_; }
    /// Where the casters of the last shadow pass's Build throw their shadows; kept until the
    /// next shadow pass, as the shadow map is.
    const ShadowFootprints& shadowFootprints() const { return footprints_; }
    const std::vector<Mat4>& instances() const { return instances_; }

    /// True when the sphere is at least partly inside the frustum of `viewProj`.
    static bool SphereVisible(const Mat4& viewProj, const Vec3& center, float radius);
    /// True unless the sphere, moved anywhere from `from` to `to`, stays outside one plane of
    /// the frustum of `viewProj` (a test that may keep some spheres that miss it, never drops
    /// one that reaches it).
    static bool SweptSphereVisible(const Mat4& viewProj, const Vec3& from, const Vec3& to,
                                   float radius);
    /// True when the sphere reaches into the square an orthographic `viewProj` maps to -1..1
    /// across and up (its depth is not looked at).
    static bool SphereInSquare(const Mat4& viewProj, const Vec3& center, float radius);

  private:
    void CollectTree(GameObject& o, const Mat4& parentWorld, bool moving);
    bool ShadowCanReachAView(const DrawItem& caster, const ViewFilter& view, float floor) const;

    std::vector<DrawItem> items_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Batch> batches_;
    std::vector<Mat4> instances_;
    struct Pick {
        uint32_t item;
        const Mesh* mesh;
        bool shadowed;
    };
    std::vector<Pick> order_;
    ShadowFootprints footprints_;
};

}  // namespace furrow
