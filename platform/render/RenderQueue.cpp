/*
 * Turns the object trees of a world into draw batches in two steps. Collect walks the trees once
 * and stores flat lists; Build can then run several times on those items, once for each view,
 * replacing the batches and instances of the run before. Build filters items into picks, sorts
 * them so that equal ones are neighbours, merges neighbours into batches and finally orders the
 * batches for drawing. A shadow pass also records footprints, which a later camera pass can use to
 * tell shadowed items from lit ones, so the shadow pass has to come first.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace furrow {

// Walks depth first, handing down the world matrix and the moving flag. Returning at an inactive
// object skips its whole subtree, which is why checking only the object's own flag is enough here.
void RenderQueue::CollectTree(GameObject& o, const Mat4& parentWorld, bool moving) {
    if (!o.activeSelf()) return;
    const size_t firstItem = items_.size();
    // World matrices are built once per object on the way down, not once per parent level.
    const Transform& t = o.transform();
    Mat4 world = parentWorld * Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (dynamic_cast<RigidBody*>(comp)) {
            moving = true;
            continue;
        }
        if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras_.push_back(cam);
            continue;
        }
        if (auto* light = dynamic_cast<Light*>(comp)) {
            lights_.push_back(light);
            continue;
        }
        if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            particles_.push_back(ps);
            continue;
        }
        auto* r = dynamic_cast<MeshRenderer*>(comp);
        if (!r || !r->mesh() || !r->sharedMaterial()) continue;
        // Empty meshes stop here, so no item without triangles takes part in the bounds and floor
        // calculations in Build.
        if (r->mesh()->indices().empty()) continue;
        DrawItem item;
        // The item borrows plain pointers from the renderer's mesh and material, so both must
        // outlive the use of the collected lists.
        item.mesh = r->mesh().get();
        item.material = r->sharedMaterial().get();
        item.model = world;
        const Bounds& b = item.mesh->bounds();
        item.center = world.TransformPoint(b.center());
        // The lengths of the matrix's first three columns are the scale along each axis. The
        // largest one scales the radius, so the sphere still encloses a mesh stretched unevenly: a
        // half diagonal of 1.7 under scale (1, 3, 1) becomes 5.1.
        float sx = Vec3(world.m[0], world.m[1], world.m[2]).Length();
        float sy = Vec3(world.m[4], world.m[5], world.m[6]).Length();
        float sz = Vec3(world.m[8], world.m[9], world.m[10]).Length();
        item.radius = b.size().Length() * 0.5f * std::max({sx, sy, sz});
        const Vec3 half = b.size() * 0.5f;
        // Only the y parts of the three axes matter for height. Their absolute values, weighted by
        // the half sizes, give the rotated box's half height, which is tighter than using the
        // sphere's radius.
        item.bottom =
            item.center.y - (std::fabs(world.m[1]) * half.x + std::fabs(world.m[5]) * half.y +
                             std::fabs(world.m[9]) * half.z);
        item.layer = o.layer();
        item.castShadows = r->castShadows;
        item.instancing = r->instancing;
        item.moving = moving;
        items_.push_back(item);
    }
    // A body moves what it carries, drawn on its own object too (its components in any order).
    if (moving)
        for (size_t i = firstItem; i < items_.size(); ++i) items_[i].moving = true;
    for (size_t i = 0; i < o.childCount(); ++i) CollectTree(*o.child(i), world, moving);
}

void RenderQueue::Collect(World& world) {
    items_.clear();
    cameras_.clear();
    lights_.clear();
    particles_.clear();
    for (GameObject* root : world.Roots())
        if (root->activeInHierarchy()) CollectTree(*root, Mat4::Identity(), false);
}

bool RenderQueue::SphereVisible(const Mat4& m, const Vec3& c, float r) {
    // A sweep of no length is a plain sphere, so both tests share one set of plane calculations.
    return SweptSphereVisible(m, c, c, r);
}

bool RenderQueue::SweptSphereVisible(const Mat4& m, const Vec3& a, const Vec3& b, float r) {
    // Planes of the clip volume from the rows of the matrix: w +/- x, y, z >= 0. The sweep is
    // outside when both of its ends lie beyond one plane.
    auto row = [&](int i) {
        return std::array<float, 4>{m.at(i, 0), m.at(i, 1), m.at(i, 2), m.at(i, 3)};
    };
    auto w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        auto p = row(axis);
        for (int sign : {1, -1}) {
            float px = w[0] + sign * p[0], py = w[1] + sign * p[1], pz = w[2] + sign * p[2];
            float pw = w[3] + sign * p[3];
            // Dividing by the normal's length turns the plane values into world distances, which
            // can be compared with the radius.
            float len = std::sqrt(px * px + py * py + pz * pz);
            // A plane without a usable normal cannot reject anything and would cause a division by
            // almost zero.
            if (len < 1e-12f) continue;
            float da = (px * a.x + py * a.y + pz * a.z + pw) / len;
            float db = (px * b.x + py * b.y + pz * b.z + pw) / len;
            // Distance to a plane changes linearly along the sweep, so if both ends are beyond it
            // by more than the radius, everything between them is too. Ends beyond different
            // planes prove nothing, and the sphere is kept.
            if (da < -r && db < -r) return false;
        }
    }
    return true;
}

bool RenderQueue::ShadowCanReachAView(const DrawItem& it, const ViewFilter& view,
                                      float floor) const {
    // Light travelling downwards ends on something at or above the floor; from the top of the
    // caster's sphere that is this far along the light.
    const float down = -view.lightDirection.y;
    if (down < 0.02f) return true;  // a sun on the horizon: shadows reach too far to judge
    // A caster with its centre at 3 and radius 1 over floor 0, with down at 0.5, sweeps 8 units
    // along the light. A top below the floor gives no travel, which leaves the sphere tested where
    // it stands.
    const float travel = std::max(0.0f, (it.center.y + it.radius - floor) / down);
    const Vec3 end = it.center + view.lightDirection * travel;
    for (const Mat4& shown : *view.shadowedViews)
        if (SweptSphereVisible(shown, it.center, end, it.radius)) return true;
    return false;
}

bool RenderQueue::SphereInSquare(const Mat4& m, const Vec3& c, float r) {
    for (int axis = 0; axis < 2; ++axis) {
        const float a = m.at(axis, 0), b = m.at(axis, 1), d = m.at(axis, 2);
        const float v = a * c.x + b * c.y + d * c.z + m.at(axis, 3);
        // The row's length converts the radius into the square's units. For a square 100 units
        // wide that length is 0.02, so a radius of 5 widens the limit from 1 to 1.1.
        if (std::fabs(v) > 1 + r * std::sqrt(a * a + b * b + d * d)) return false;
    }
    return true;
}

void RenderQueue::Build(const ViewFilter& view) {
    batches_.clear();
    instances_.clear();
    order_.clear();
    // The lowest point of what the shadowed views show: no shadow falls below it.
    const bool cullCasters = view.shadowCastersOnly && view.shadowedViews;
    // Starts at the largest float so that min can lower it. If the shadowed views show no item it
    // stays there, and casters get no sweep length.
    float floor = std::numeric_limits<float>::max();
    if (cullCasters)
        for (const DrawItem& it : items_)
            for (const Mat4& shown : *view.shadowedViews)
                if (SphereVisible(shown, it.center, it.radius)) {
                    floor = std::min(floor, it.bottom);
                    break;
                }
    if (view.shadowCastersOnly) {
        // Cleared only in shadow passes, so a camera pass can still read the footprints through
        // its filter.
        footprints_.Clear();
        // Without the views to judge by, shadows may fall as low as anything there is.
        if (!cullCasters)
            for (const DrawItem& it : items_) floor = std::min(floor, it.bottom);
    }
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        // Masking with 31 keeps the shift within the 32 bits of the mask; layer 3 tests bit value
        // 8.
        if (!(view.layerMask & (1u << (unsigned(it.layer) & 31u)))) continue;
        if (view.shadowCastersOnly && !it.castShadows) continue;
        if (view.shadowCastersOnly && it.material->blend() == Material::Blend::Transparent)
            continue;
        if (it.radius < view.minRadius) continue;
        if (view.stillOnly && it.moving) continue;
        if (view.maxDistance > 0 &&
            Distance(it.center, view.cameraPosition) - it.radius > view.maxDistance)
            continue;
        if (!SphereVisible(view.viewProj, it.center, it.radius)) continue;
        if (cullCasters && !ShadowCanReachAView(it, view, floor)) continue;
        // Detail depends on lodOrigin rather than on this view's camera, so a shadow pass given
        // the same origin and scale picks the same mesh as the camera pass. At 40 units and a
        // scale of 1.5, the mesh is chosen as for 60.
        const Mesh* mesh =
            view.simplest ? it.mesh->simplest()
                          : it.mesh->LodFor(Distance(it.center, view.lodOrigin) * view.lodScale);
        if (mesh->indices().empty()) continue;
        if (view.shadowCastersOnly)
            footprints_.Add(it.center, it.radius, view.lightDirection, floor);
        // The cheap square test runs first. Without footprints the square alone decides.
        const bool shadowed =
            view.shadowReach && SphereInSquare(*view.shadowReach, it.center, it.radius) &&
            (!view.shadowFootprints || view.shadowFootprints->Touches(it.center, it.radius));
        order_.push_back({i, mesh, shadowed});
    }
    auto transparent = [](const DrawItem& d) {
        return d.material->blend() == Material::Blend::Transparent;
    };
    // By material then mesh so equal pairs sit together; renderers that opt out of instancing
    // keep their own batch.
    std::stable_sort(order_.begin(), order_.end(), [&](const Pick& a, const Pick& b) {
        const DrawItem& x = items_[a.item];
        const DrawItem& y = items_[b.item];
        bool tx = transparent(x), ty = transparent(y);
        if (tx != ty) return !tx;
        if (x.material->id() != y.material->id()) return x.material->id() < y.material->id();
        if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
        // Shadowed state is the last key, so one mesh and material pair splits into at most two
        // runs, lit and shadowed.
        return a.shadowed < b.shadowed;
    });
    bool lastInstancing = false;
    for (const Pick& pick : order_) {
        const DrawItem& it = items_[pick.item];
        // Both the item and the batch's opener must allow instancing. Of three equal neighbours
        // where only the middle one opts out, each gets its own batch.
        bool join = !batches_.empty() && it.instancing && lastInstancing &&
                    batches_.back().mesh == pick.mesh && batches_.back().material == it.material &&
                    batches_.back().shadowed == pick.shadowed;
        if (!join) {
            Batch b;
            b.mesh = pick.mesh;
            b.material = it.material;
            // Taken before the matrix is appended, so the batch's instances form one unbroken
            // range. Sorting the batches later leaves these indices valid.
            b.first = instances_.size();
            b.transparent = transparent(it);
            b.shadowed = pick.shadowed;
            b.distance = Distance(it.center, view.cameraPosition);
            batches_.push_back(b);
            lastInstancing = it.instancing;
        }
        instances_.push_back(it.model);
        Batch& b = batches_.back();
        b.count++;
        // Centre distances: a huge ground plane counts as far and is drawn after what stands on it.
        float d = Distance(it.center, view.cameraPosition);
        // Opaque members at 12 and 30 give 12, see-through ones give 30.
        b.distance = b.transparent ? std::max(b.distance, d) : std::min(b.distance, d);
    }
    // The pick sort put see-through items last and a batch holds a single material, so one split
    // point separates the two groups.
    auto firstClear = std::find_if(batches_.begin(), batches_.end(),
                                   [](const Batch& b) { return b.transparent; });
    std::stable_sort(batches_.begin(), firstClear, [](const Batch& a, const Batch& b) {
        const int oa = a.material->drawOrder(), ob = b.material->drawOrder();
        if (oa != ob) return oa < ob;
        return a.distance < b.distance;
    });
    std::stable_sort(firstClear, batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
}

}  // namespace furrow
