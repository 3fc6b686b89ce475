/*
 * Builds simple shapes as triangle meshes in code. Most factories make an empty mesh, fill it
 * through a short-lived MeshBuilder and return it; the plane and the named quad add their geometry
 * to the mesh directly. Named() sits on top: it runs a factory with unit sizes the first time a
 * name is asked for, then hands every caller that same mesh. Its cache is the only state kept
 * between calls, so a direct factory call gives a fresh mesh each time.
 */
#include "platform/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/render/MeshBuilder.h"

namespace furrow {

namespace {

std::shared_ptr<Mesh> Make(const std::string& name) { return std::make_shared<Mesh>(name); }

}  // namespace

std::shared_ptr<Mesh> Meshes::Named(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // Held while the shape is built too, so two threads asking for one name get one mesh. The
    // mutex is not recursive: no factory called below may call Named().
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "Cube")
        m = Box({1, 1, 1});
    else if (name == "Cylinder")
        m = Cylinder(0.5f, 1, 16);
    else if (name == "Cone")
        m = Cone(0.5f, 1, 16);
    else if (name == "Plane")
        m = Plane(1, 1);
    else if (name == "Sphere")
        m = Sphere(0.5f, 1);
    else if (name == "Wheel")
        m = Wheel(0.5f, 0.4f);
    else if (name == "Arrow")
        m = Arrow(2);
    else if (name == "Quad") {
        m = Make("Quad");
        m->AddFlatQuad({0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
                       Color::White());
    }
    // Unknown names are not stored, so they never grow the cache.
    if (!m) return nullptr;
    cache[name] = m;
    return m;
}

// Centred on the origin, so half of the box lies below y = 0.
std::shared_ptr<Mesh> Meshes::Box(const Vec3& size, const Color& color) {
    auto m = Make("Box");
    MeshBuilder(*m).Box({0, 0, 0}, size, color);
    return m;
}

std::shared_ptr<Mesh> Meshes::Cylinder(float radius, float height, int segments,
                                       const Color& color) {
    auto m = Make("Cylinder");
    MeshBuilder(*m).Cylinder({0, 0, 0}, radius, height, segments, color);
    return m;
}

std::shared_ptr<Mesh> Meshes::Wheel(float radius, float width, int segments, const Color& tyre,
                                    const Color& rim) {
    auto m = Make("Wheel");
    MeshBuilder b(*m);
    Quat alongX = Quat::AngleAxis(90, Vec3::Forward());
    float rimR = radius * 0.62f;
    // Tyre: a thick ring; chunky lugs on the tread read as a tyre even at a distance.
    b.Ring({0, 0, 0}, rimR, radius * 0.93f, width, segments, tyre, alongX);
    int lugs = segments;
    for (int i = 0; i < lugs; i += 2) {
        float a = 2 * kPi * (i + 0.5f) / lugs;
        Vec3 dir(0, std::cos(a), std::sin(a));
        // Points the box's Y along dir, so its thin side is radial. At radius 0.5 a lug spans 0.45
        // to 0.5 from the axle, rooted inside the tread at 0.465.
        Quat q = Quat::AngleAxis(a * kRad2Deg, Vec3::Right());
        float side = (i & 1) ? 0.22f : -0.22f;
        b.Box(dir * (radius * 0.95f) + Vec3(side * width, 0, 0),
              {width * 0.5f, radius * 0.1f, radius * 0.18f}, tyre * 1.1f, q);
    }
    // Rim: a grey dish set in from both walls, and a hub.
    b.Cylinder({0, 0, 0}, rimR * 1.01f, width * 0.8f, segments, rim, alongX);
    // At width 0.4 the rim is 0.32 wide and the hub 0.38: it stands 0.03 proud of the rim on each
    // side, yet 0.01 inside the tyre walls.
    b.Cylinder({0, 0, 0}, rimR * 0.35f, width * 0.95f, 8, rim * 0.75f, alongX);
    // Past a few dozen metres a wheel is a black drum with a grey face.
    auto far = Make("WheelFar");
    MeshBuilder fb(*far);
    fb.Cylinder({0, 0, 0}, radius * 0.95f, width, 10, tyre, alongX);
    // Slightly wider than the drum, so the grey faces do not share a plane with the black caps and
    // flicker.
    fb.Cylinder({0, 0, 0}, rimR, width * 1.02f, 8, rim, alongX);
    m->SetLod(far, 40);
    return m;
}

std::shared_ptr<Mesh> Meshes::Cone(float radius, float height, int segments, const Color& color) {
    auto m = Make("Cone");
    MeshBuilder(*m).Cone({0, 0, 0}, radius, height, segments, color);
    return m;
}

std::shared_ptr<Mesh> Meshes::Plane(float sx, float sz, float tu, float tv, const Color& color,
                                    int segments) {
    auto m = Make("Plane");
    // At least 1, as the loops divide by it; 256 caps the plane at 257 x 257 vertices.
    segments = std::clamp(segments, 1, 256);
    float hx = sx * 0.5f, hz = sz * 0.5f;
    Vec3 n(0, 1, 0);
    const int row = segments + 1;
    for (int j = 0; j <= segments; ++j)
        for (int i = 0; i <= segments; ++i) {
            float fx = float(i) / segments, fz = float(j) / segments;
            m->AddVertex({{-hx + sx * fx, 0, -hz + sz * fz}, n, tu * fx, tv * fz, color});
        }
    // Counter-clockwise seen from above.
    for (int j = 0; j < segments; ++j)
        for (int i = 0; i < segments; ++i) {
            // With 2 segments a row holds 3 vertices, so the last square (i = j = 1) gets a = 4, b
            // = 5, c = 8, d = 7.
            uint32_t a = uint32_t(j * row + i), b = a + 1, c = a + 1 + row, d = a + row;
            m->AddTriangle(a, b, c);
            m->AddTriangle(a, c, d);
        }
    return m;
}

std::shared_ptr<Mesh> Meshes::Sphere(float radius, int subdivisions, const Color& color) {
    auto m = Make("Sphere");
    MeshBuilder(*m).Ball({0, 0, 0}, radius, subdivisions, color);
    return m;
}

std::shared_ptr<Mesh> Meshes::Arrow(float length, const Color& color) {
    auto m = Make("Arrow");
    MeshBuilder b(*m);
    float t = length * 0.12f;
    float shaft = length * 0.55f;
    // Raised by half its thickness to rest on y = 0. For length 2 the shaft runs from z = -1 to
    // 0.1, where the head begins.
    b.Box({0, t * 0.5f, -length * 0.5f + shaft * 0.5f}, {length * 0.22f, t, shaft}, color);
    // Head: a flat triangular prism.
    float hw = length * 0.28f, z0 = -length * 0.5f + shaft, z1 = length * 0.5f;
    Vec3 a0(-hw, 0, z0), b0(hw, 0, z0), c0(0, 0, z1);
    Vec3 up(0, t, 0);
    b.Triangle(a0 + up, b0 + up, c0 + up, color, Vec3(0, 1, 0));
    b.Triangle(a0, b0, c0, color, Vec3(0, -1, 0));
    // Each slanted side is two triangles. The last vector is a rough outward direction; the true
    // normal is nearer (-1, 0, 0.62).
    b.Triangle(a0, a0 + up, c0, color, Vec3(-1, 0, 0.5f));
    b.Triangle(c0, c0 + up, a0 + up, color, Vec3(-1, 0, 0.5f));
    b.Triangle(b0, b0 + up, c0, color, Vec3(1, 0, 0.5f));
    b.Triangle(c0, c0 + up, b0 + up, color, Vec3(1, 0, 0.5f));
    // The back face of the head, facing -Z.
    b.Quad(a0, b0, b0 + up, a0 + up, color, Vec3(0, 0, -1));
    return m;
}

}  // namespace furrow
