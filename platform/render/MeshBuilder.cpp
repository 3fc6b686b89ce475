/*
 * Generates flat-shaded solids and adds them to a mesh. Each shape computes its corners and passes
 * them, with a rough outward direction, to Face, which places them, settles winding and normal,
 * and writes the vertices and triangles. Shapes therefore need not list corners in a particular
 * turning direction, only in order around the face. Corners are never shared between faces, so
 * edges stay sharp.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace furrow {

// Takes three or four corners: p has room for four, and the first three are always read. For a
// quad those three also decide the normal, so the fourth should lie in their plane. outwardLocal
// needs no particular length, because only the sign of its dot product is used.
void MeshBuilder::Face(const Vec3* in, int count, const Color& color, const Vec3& outwardLocal) {
    std::array<Vec3, 4> p;
    for (int i = 0; i < count; ++i) p[i] = P(in[i]);
    Vec3 outward = transform_.TransformDir(outwardLocal);
    Vec3 n = Cross(p[2] - p[0], p[1] - p[0]);
    // The test is on the squared length, so a cross product shorter than 1e-7 drops the whole
    // face. This also spares Normalized() a near-zero vector.
    if (n.SqrLength() < 1e-14f) return;  // degenerate sliver: nothing to see
    if (Dot(n, outward) < 0) {
        // Reversing the corners flips the winding, and the normal is negated to match it. Without
        // this the face would be wound to be seen from inside the solid.
        std::reverse(p.begin(), p.begin() + count);
        n = -n;
    }
    n = n.Normalized();
    // Default texture coordinates follow the order after any reversal, so a flipped quad a, b, c,
    // d gives (0, 0) to d.
    static const float kCornerU[4] = {0, 1, 1, 0};
    static const float kCornerV[4] = {0, 0, 1, 1};
    uint32_t base = 0;
    for (int i = 0; i < count; ++i) {
        Vertex v{p[i], n, kCornerU[i], kCornerV[i], color};
        // The callback's return value is ignored; it works on the coordinates through its last two
        // arguments, after the position and final normal.
        if (uv_) uv_(p[i], n, v.u, v.v);
        uint32_t idx = mesh_.AddVertex(v);
        // Vertices are added one after another, so the first index is enough to reach the rest as
        // base + 1 to base + 3.
        if (i == 0) base = idx;
    }
    mesh_.AddTriangle(base, base + 1, base + 2);
    if (count == 4) mesh_.AddTriangle(base, base + 2, base + 3);
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Color& color, const Vec3& outward) {
    Vec3 pts[4] = {a, b, c, d};
    Face(pts, 4, color, outward);
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                           const Vec3& outward) {
    Vec3 pts[3] = {a, b, c};
    Face(pts, 3, color, outward);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size, const Color& color, const Quat& r,
                      unsigned faceMask) {
    Vec3 h = size * 0.5f;
    // Half-extents already turned by r, so a corner is just the centre plus or minus each of them,
    // and the same vectors serve as outward directions.
    Vec3 ax = r * Vec3(h.x, 0, 0), ay = r * Vec3(0, h.y, 0), az = r * Vec3(0, 0, h.z);
    auto corner = [&](float sx, float sy, float sz) { return c + ax * sx + ay * sy + az * sz; };
    struct F {
        Vec3 n;
        float s[4][3];
    };
    const F faces[6] = {
        {ax, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
        {-ax, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
        {ay, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
        {-ay, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
        {az, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
        {-az, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
    };
    for (int k = 0; k < 6; ++k) {
        // Bits 0 to 5 select +x, -x, +y, -y, +z and -z, in the box's own rotated axes. A mask of 4
        // draws just the +y face, and 0x37 draws all but the -y one.
        if (!(faceMask & (1u << k))) continue;
        const F& f = faces[k];
        Vec3 pts[4];
        for (int i = 0; i < 4; ++i) pts[i] = corner(f.s[i][0], f.s[i][1], f.s[i][2]);
        Face(pts, 4, color, f.n);
    }
}

void MeshBuilder::Frustum(const Vec3& b, const Vec3& size, float tx, float tz, const Color& color) {
    // b is the centre of the bottom face, not of the solid. tx and tz scale the top against the
    // bottom: size.x = 4 with tx = 0.5 gives a top 2 wide.
    float hx = size.x * 0.5f, hz = size.z * 0.5f;
    Vec3 lo[4] = {b + Vec3(-hx, 0, -hz), b + Vec3(hx, 0, -hz), b + Vec3(hx, 0, hz),
                  b + Vec3(-hx, 0, hz)};
    Vec3 top = b + Vec3(0, size.y, 0);
    Vec3 hi[4] = {top + Vec3(-hx * tx, 0, -hz * tz), top + Vec3(hx * tx, 0, -hz * tz),
                  top + Vec3(hx * tx, 0, hz * tz), top + Vec3(-hx * tx, 0, hz * tz)};
    Vec3 mid = b + Vec3(0, size.y * 0.5f, 0);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        Vec3 pts[4] = {lo[i], lo[j], hi[j], hi[i]};
        Vec3 faceMid = (lo[i] + lo[j] + hi[i] + hi[j]) * 0.25f;
        // Both points are at half height, so the direction is horizontal and leads out through
        // this side.
        Face(pts, 4, color, faceMid - mid);
    }
    // With tx and tz both 0 the top shrinks to one point and Face drops it, leaving a pyramid.
    Face(hi, 4, color, Vec3(0, 1, 0));
    Face(lo, 4, color, Vec3(0, -1, 0));
}

void MeshBuilder::Cylinder(const Vec3& c, float radius, float height, int segments,
                           const Color& color, const Quat& r, bool caps) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Vec3 up = r * Vec3(0, height * 0.5f, 0);
    std::vector<Vec3> ring(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        ring[i] = r * Vec3(std::cos(a) * radius, 0, std::sin(a) * radius);
    }
    for (int i = 0; i < segments; ++i) {
        // Wrapping to 0 closes the last side on the exact first ring point, leaving no rounding
        // gap.
        int j = (i + 1) % segments;
        Vec3 pts[4] = {c + ring[i] - up, c + ring[j] - up, c + ring[j] + up, c + ring[i] + up};
        // The sum of two neighbouring ring vectors points at the middle of the side between them.
        Face(pts, 4, color, ring[i] + ring[j]);
        if (caps) {
            // Each cap is a fan around its centre, one triangle per segment. With 8 segments and
            // caps the cylinder has 32 triangles: 16 on the sides and 8 on each cap.
            Triangle(c + up, c + ring[i] + up, c + ring[j] + up, color, up);
            Triangle(c - up, c + ring[i] - up, c + ring[j] - up, color, -up);
        }
    }
}

void MeshBuilder::Ring(const Vec3& c, float inner, float outer, float height, int segments,
                       const Color& color, const Quat& r) {
    segments = std::max(segments, 3);
    Vec3 up = r * Vec3(0, height * 0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 d0 = r * Vec3(std::cos(a0), 0, std::sin(a0));
        Vec3 d1 = r * Vec3(std::cos(a1), 0, std::sin(a1));
        // inner should be above 0: both flat faces begin with the two inner corners, and Face
        // judges a quad by its first three.
        Vec3 o0 = c + d0 * outer, o1 = c + d1 * outer, i0 = c + d0 * inner, i1 = c + d1 * inner;
        Vec3 outerWall[4] = {o0 - up, o1 - up, o1 + up, o0 + up};
        Face(outerWall, 4, color, d0 + d1);
        Vec3 innerWall[4] = {i0 - up, i1 - up, i1 + up, i0 + up};
        // The inner wall is seen from the hole, so its outward direction points back at the axis.
        Face(innerWall, 4, color, -(d0 + d1));
        Vec3 topFace[4] = {i0 + up, i1 + up, o1 + up, o0 + up};
        Face(topFace, 4, color, up);
        Vec3 bottom[4] = {i0 - up, i1 - up, o1 - up, o0 - up};
        Face(bottom, 4, color, -up);
    }
}

void MeshBuilder::Cone(const Vec3& base, float radius, float height, int segments,
                       const Color& color, const Quat& r, bool cap) {
    segments = std::max(segments, 3);
    Vec3 tip = base + r * Vec3(0, height, 0);
    Vec3 axis = r * Vec3(0, 1, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0 = base + r * Vec3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        Vec3 p1 = base + r * Vec3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        Vec3 side = (p0 + p1) * 0.5f - base;
        // A cone's side leans towards the tip by radius / height: radius 1 and height 2 add half
        // an axis length. The lower limit on height avoids dividing by zero when the cone is flat.
        Triangle(p0, p1, tip, color, side + axis * (radius / std::max(height, 1e-3f)));
        if (cap) Triangle(base, p0, p1, color, -axis);
    }
}

void MeshBuilder::Gable(const Vec3& b, float w, float h, float d, const Color& color) {
    float hw = w * 0.5f, hd = d * 0.5f;
    // b is the centre of the base, and the ridge t0 to t1 runs along z at height h.
    Vec3 l0 = b + Vec3(-hw, 0, -hd), r0 = b + Vec3(hw, 0, -hd), t0 = b + Vec3(0, h, -hd);
    Vec3 l1 = b + Vec3(-hw, 0, hd), r1 = b + Vec3(hw, 0, hd), t1 = b + Vec3(0, h, hd);
    Triangle(l0, r0, t0, color, Vec3(0, 0, -1));
    Triangle(l1, r1, t1, color, Vec3(0, 0, 1));
    Vec3 left[4] = {l0, l1, t1, t0};
    // This direction is square to the slope. For w = 6 and h = 4 the slope runs along (3, 4) and
    // the direction is (-4, 3), whose dot product is 0.
    Face(left, 4, color, Vec3(-h, hw, 0));
    Vec3 right[4] = {r0, r1, t1, t0};
    Face(right, 4, color, Vec3(h, hw, 0));
    Vec3 bottom[4] = {l0, r0, r1, l1};
    Face(bottom, 4, color, Vec3(0, -1, 0));
}

void MeshBuilder::Ball(const Vec3& c, float radius, int subdivisions, const Color& color,
                       const Vec3& squash) {
    // The golden ratio places the twelve points below at the corners of a regular icosahedron,
    // which the next loop scales to unit length.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = p.Normalized();
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass turns one triangle into four, so 20 become 80, 320 and 1280. The clamp stops the
    // growth there and treats negative values as 0.
    for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            // Ordering the pair makes edge a-b and edge b-a one key, so the two triangles along an
            // edge reuse one midpoint.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalizing pushes the midpoint out to the unit sphere; left on the edge, it would
            // add triangles without making the ball rounder.
            v.push_back(((v[a] + v[b]) * 0.5f).Normalized());
            return mid[key] = int(v.size() - 1);
        };
        std::vector<std::array<int, 3>> next;
        for (auto& tri : f) {
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]),
                cc = midpoint(tri[2], tri[0]);
            next.push_back({tri[0], a, cc});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], cc, b});
            next.push_back({a, b, cc});
        }
        f = std::move(next);
    }
    for (auto& tri : f) {
        Vec3 p[3];
        // squash acts after the radius and before the centre is added, so the ball deforms about
        // its own middle: radius 2 with squash.y = 0.5 reaches 1 above c.
        for (int i = 0; i < 3; ++i) p[i] = c + Scale(v[tri[i]] * radius, squash);
        Triangle(p[0], p[1], p[2], color, (p[0] + p[1] + p[2]) * (1.0f / 3) - c);
    }
}

}  // namespace furrow
