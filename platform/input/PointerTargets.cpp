/*
 * Finds which PointerTarget the primary button was pressed on and runs its hooks until release.
 * OnInput gathers the enabled targets of active objects, and on a press casts a camera ray and
 * picks the nearest box through Hit. The drag is remembered in the target's dragging_ flag, so
 * later frames find it again by walking the scene. Pointer must already hold this frame's events.
 */
#include "platform/input/PointerTargets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace furrow {

namespace {

// The box of the target in its object's space: its own, or the meshes below it.
bool LocalBox(const PointerTarget& t, Vec3& lo, Vec3& hi) {
    // One non-zero component is enough: (2, 0, 2) gives a flat box. In the mesh case below, center
    // is not used.
    if (t.size.SqrLength() > 0) {
        lo = t.center - t.size * 0.5f;
        hi = t.center + t.size * 0.5f;
        return true;
    }
    const GameObject& self = t.gameObject();
    bool any = false;
    for (MeshRenderer* r : self.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh()) continue;
        const Bounds& b = r->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: 5 is max x, min y, max z.
            Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                   (i & 4) ? b.max.z : b.min.z);
            // All eight corners are converted, since a rotated child's min and max alone would not
            // bound it in the target's space.
            Vec3 p = self.transform().InverseTransformPoint(r->transform().TransformPoint(c));
            if (!any) lo = hi = p;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            any = true;
        }
    }
    return any;
}

}  // namespace

// Returns the distance along the ray to the box, or -1 for a miss or a target with no box.
float PointerTargets::Hit(const PointerTarget& target, const Ray& ray) {
    Vec3 lo, hi;
    if (!LocalBox(target, lo, hi)) return -1;
    const Transform& tr = target.transform();
    Vec3 o = tr.InverseTransformPoint(ray.origin);
    Vec3 d = tr.InverseTransformPoint(ray.origin + ray.direction) - o;
    // Starting at 0 discards boxes behind the origin; an origin inside the box gives 0.
    float tmin = 0, tmax = 1e30f;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces hits only if it already runs between them, and
        // dividing by ds would blow up.
        if (std::fabs(ds[a]) < 1e-9f) {
            if (os[a] < los[a] || os[a] > his[a]) return -1;
            continue;
        }
        // From -5 in direction 1, a box from -1 to 1 is entered at 4 and left at 6. A negative
        // direction swaps the two.
        float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    // d has the length of one world metre along the ray, so t is in world metres too.
    return tmin;
}

void PointerTargets::OnInput(World& world) {
    Pointer& p = Pointer::Current();
    if (!p.GetButton(0) && !p.GetButtonUp(0)) return;  // nothing pressed: no walk of the scene
    // The drag lives on the target itself, so a destroyed target simply ends it.
    PointerTarget* dragged = nullptr;
    std::vector<PointerTarget*> targets;
    for (GameObject* o : world.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        auto* t = o->GetComponent<PointerTarget>();
        if (!t || !t->enabled()) continue;
        targets.push_back(t);
        if (t->dragging_) dragged = t;
    }
    if (p.GetButtonDown(0) && !dragged && !p.overUi()) {
        Camera* cam = Camera::Main(world);
        if (!cam) return;
        Ray ray = cam->ScreenPointToRay(p.x(), p.y(), p.windowWidth(), p.windowHeight());
        float best = 1e30f;
        for (PointerTarget* t : targets) {
            float d = Hit(*t, ray);
            if (d >= 0 && d < best) {
                best = d;
                dragged = t;
            }
        }
        if (dragged) {
            dragged->dragging_ = true;
            if (dragged->onPointerDown) dragged->onPointerDown();
        }
        // onDrag waits for the next frame.
        return;
    }
    // A press that began elsewhere never grabs a target it later moves over.
    if (!dragged) return;
    if (p.GetButton(0)) {
        if (dragged->onDrag) dragged->onDrag();
    } else {
        // Cleared first, so onPointerUp already sees dragging() as false.
        dragged->dragging_ = false;
        if (dragged->onPointerUp) dragged->onPointerUp();
    }
}

}  // namespace furrow
