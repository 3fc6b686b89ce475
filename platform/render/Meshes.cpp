#include "platform/render/Meshes.h"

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
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "Cube") m = Box({1, 1, 1});
    else if (name == "Cylinder") m = Cylinder(0.5f, 1, 16);
    else if (name == "Cone") m = Cone(0.5f, 1, 16);
    else if (name == "Plane") m = Plane(1, 1);
    else if (name == "Sphere") m = Sphere(0.5f, 1);
    else if (name == "Wheel") m = Wheel(0.5f, 0.4f);
    else if (name == "Arrow") m = Arrow(2);
    else if (name == "CropCell") m = CropTufts(1, 0.6f, 3);
    else if (name == "Quad") {
        m = Make("Quad");
        m->AddFlatQuad({0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
                       Color::White());
    }
    if (!m) return nullptr;
    cache[name] = m;
    return m;
}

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
    // Tyre: a thick ring; chunky lugs on the tread read as a tractor tyre even at a distance.
    b.Ring({0, 0, 0}, rimR, radius * 0.93f, width, segments, tyre, alongX);
    int lugs = segments;
    for (int i = 0; i < lugs; ++i) {
        float a = 2 * kPi * (i + 0.5f) / lugs;
        Vec3 dir(0, std::cos(a), std::sin(a));
        Quat q = Quat::AngleAxis(a * kRad2Deg, Vec3::Right());
        float side = (i & 1) ? 0.22f : -0.22f;
        b.Box(dir * (radius * 0.95f) + Vec3(side * width, 0, 0),
              {width * 0.5f, radius * 0.1f, radius * 0.18f}, tyre * 1.1f, q);
    }
    // Rim: a grey dish set in from both walls, and a hub.
    b.Cylinder({0, 0, 0}, rimR * 1.01f, width * 0.8f, segments, rim, alongX);
    b.Cylinder({0, 0, 0}, rimR * 0.35f, width * 0.95f, 8, rim * 0.75f, alongX);
    return m;
}

std::shared_ptr<Mesh> Meshes::Cone(float radius, float height, int segments, const Color& color) {
    auto m = Make("Cone");
    MeshBuilder(*m).Cone({0, 0, 0}, radius, height, segments, color);
    return m;
}

std::shared_ptr<Mesh> Meshes::Plane(float sx, float sz, float tu, float tv, const Color& color) {
    auto m = Make("Plane");
    float hx = sx * 0.5f, hz = sz * 0.5f;
    Vec3 n(0, 1, 0);
    // Counter-clockwise seen from above.
    uint32_t i = m->AddVertex({{-hx, 0, -hz}, n, 0, 0, color});
    m->AddVertex({{hx, 0, -hz}, n, tu, 0, color});
    m->AddVertex({{hx, 0, hz}, n, tu, tv, color});
    m->AddVertex({{-hx, 0, hz}, n, 0, tv, color});
    m->AddTriangle(i, i + 1, i + 2);
    m->AddTriangle(i, i + 2, i + 3);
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
    b.Box({0, t * 0.5f, -length * 0.5f + shaft * 0.5f}, {length * 0.22f, t, shaft}, color);
    // Head: a flat triangular prism.
    float hw = length * 0.28f, z0 = -length * 0.5f + shaft, z1 = length * 0.5f;
    Vec3 a0(-hw, 0, z0), b0(hw, 0, z0), c0(0, 0, z1);
    Vec3 up(0, t, 0);
    b.Triangle(a0 + up, b0 + up, c0 + up, color, Vec3(0, 1, 0));
    b.Triangle(a0, b0, c0, color, Vec3(0, -1, 0));
    b.Triangle(a0, a0 + up, c0, color, Vec3(-1, 0, 0.5f));
    b.Triangle(c0, c0 + up, a0 + up, color, Vec3(-1, 0, 0.5f));
    b.Triangle(b0, b0 + up, c0, color, Vec3(1, 0, 0.5f));
    b.Triangle(c0, c0 + up, b0 + up, color, Vec3(1, 0, 0.5f));
    // The back face of the head, facing -Z.
    b.Quad(a0, b0, b0 + up, a0 + up, color, Vec3(0, 0, -1));
    return m;
}

std::shared_ptr<Mesh> Meshes::CropTufts(float size, float height, int rows, const Color& color) {
    auto m = Make("CropTufts");
    MeshBuilder b(*m);
    rows = std::max(rows, 1);
    float pitch = size / rows;
    float half = size * 0.5f;
    // Each row is a zigzag ridge: cheap (a dozen triangles) and reads as a row of plants.
    const int peaks = 3;
    for (int r = 0; r < rows; ++r) {
        float x = -half + pitch * (r + 0.5f);
        float w = pitch * 0.42f;
        float seg = size / peaks;
        for (int p = 0; p < peaks; ++p) {
            float z0 = -half + seg * p, z1 = z0 + seg, zm = (z0 + z1) * 0.5f;
            float h = height * (0.85f + 0.15f * float((r * 7 + p * 3) % 3) / 2.0f);
            Color shade = color * (0.9f + 0.1f * float((r + p) % 2));
            Vec3 top(x, h, zm);
            b.Triangle({x - w, 0, z0}, {x - w, 0, z1}, top, shade, Vec3(-1, 0.3f, 0));
            b.Triangle({x + w, 0, z0}, {x + w, 0, z1}, top, shade, Vec3(1, 0.3f, 0));
            b.Triangle({x - w, 0, z0}, {x + w, 0, z0}, top, shade, Vec3(0, 0.3f, -1));
            b.Triangle({x - w, 0, z1}, {x + w, 0, z1}, top, shade, Vec3(0, 0.3f, 1));
        }
    }
    return m;
}

}  // namespace furrow
