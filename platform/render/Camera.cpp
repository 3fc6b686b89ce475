/*
 * Converts between world space and window pixels and picks the camera a world is seen through. The
 * two point conversions are inverses, so both derive the same viewport rectangle and field-of-view
 * tangent; a change to one needs the same change in the other. The pose is read from the object's
 * transform on each call, and nothing is cached between calls.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return Mat4::View(t.position(), t.rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // A zero, negative or NaN aspect fails this test and becomes 1, so the width never collapses.
    aspect = aspect > 1e-4f ? aspect : 1.0f;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return Mat4::Ortho(-w, w, -h, h, nearClip, farClip);
    }
    return Mat4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(float px, float py, float W, float H) const {
    float vx = viewport.x * W, vw = std::max(viewport.width * W, 1.0f);
    float vh = std::max(viewport.height * H, 1.0f);
    // The viewport's y counts up from the bottom: with H = 1000, y = 0 and height = 0.25 its top
    // lies at pixel 750.
    float vyTop = H - (viewport.y + viewport.height) * H;  // viewport top in top-left pixels
    float nx = 2 * (px - vx) / vw - 1;
    float ny = 1 - 2 * (py - vyTop) / vh;
    float aspect = vw / vh;
    const Transform& t = transform();
    Quat r = t.rotation();
    Ray ray;
    if (orthographic) {
        ray.origin =
            t.position() + r * Vec3(nx * orthographicSize * aspect, ny * orthographicSize, 0);
        ray.direction = (r * Vec3::Forward()).Normalized();
    } else {
        float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        ray.origin = t.position();
        // With z fixed at 1, th is half the view's height at unit distance; a 90 degree field
        // gives th = 1.
        ray.direction = (r * Vec3(nx * th * aspect, ny * th, 1)).Normalized();
    }
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, float W, float H) const {
    const Transform& t = transform();
    Quat r = t.rotation();
    Vec3 local = r.Inverse() * (world - t.position());
    float vw = std::max(viewport.width * W, 1.0f), vh = std::max(viewport.height * H, 1.0f);
    float aspect = vw / vh;
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect);
        ny = local.y / orthographicSize;
    } else {
        float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // Keeps the division finite near the camera's plane. Points behind keep their negative z,
        // which mirrors nx and ny, so check the returned z before using the pixel.
        float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * th * aspect);
        ny = local.y / (z * th);
    }
    float vyTop = H - (viewport.y + viewport.height) * H;
    return {viewport.x * W + (nx + 1) * 0.5f * vw, vyTop + (1 - ny) * 0.5f * vh, local.z};
}

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (GameObject* o : world.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (!cam || !cam->enabled() || cam->isMinimap) continue;
            if (o->tag() == "MainCamera") return cam;
            // The strict comparison lets the first camera met win a tie in depth.
            if (!best || cam->depth < best->depth) best = cam;
        }
    }
    return best;
}

}  // namespace furrow
