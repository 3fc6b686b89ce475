/*
 * Builds, combines and converts rotations and 4x4 matrices for the vector, quaternion and matrix
 * types. Angles arrive and leave in degrees and become radians just around the trigonometry.
 * Quaternion and matrix products both apply the right operand first, and the matrix builders write
 * column-major with translation in m[12] to m[14]. Both view entry points end in ViewFromAxes, and
 * RotateTowards is built from Angle and Slerp.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace furrow {

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    Vec3 d = to - from;
    float len = d.Length();
    // Returning `to` itself makes the move land exactly instead of overshooting, and the second
    // test avoids dividing by a near-zero length. From the origin to (3, 0, 4) with maxDistance 2,
    // len is 5 and the result is (1.2, 0, 1.6).
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 a = axis.Normalized();
    // A quaternion stores half the turn: 90 degrees about +Y gives (0, 0.707, 0, 0.707). A zero
    // axis leaves x, y and z at 0, which turns no vector.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
    return AngleAxis(yawY, Vec3::Up()) * AngleAxis(pitchX, Vec3::Right()) *
           AngleAxis(rollZ, Vec3::Forward());
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    // Expanded form of q * v * conjugate(q), cheaper than two quaternion products. It holds only
    // for a unit quaternion; any other length would distort the vector.
    Vec3 q{x, y, z};
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so -30 becomes 330 here.
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float; this step turns
    // that into 0 and keeps the upper bound exclusive.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // With pitch near +90 or -90, yaw and roll turn about the same axis and cannot be told apart,
    // so roll is fixed at 0 and yaw takes up the whole turn. Euler(90, 30, 10) reads back as about
    // (90, 20, 0): the same rotation, but not the same three numbers.
    if (std::fabs(sinPitch) > 0.9999f) {
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0;
    } else {
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg),
            WrapDegrees(roll * kRad2Deg)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    // When `up` is parallel to the view direction the cross product vanishes, so +Z stands in as
    // the hint. If both lie along Z, that fails too and +X is taken directly.
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves for one component first, with s equal to four times it, and divides the
    // others by s. Choosing a component that is large keeps s away from zero. Looking along +X
    // gives trace 1, s = 2.83 and (0, 0.707, 0, 0.707); looking along -Z gives trace -1, where w
    // is 0, so the m11 branch is used with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the result
    // stays within 0 to 180. The clamp keeps acos in its domain. Identity against a 90 degree turn
    // gives d = 0.707, acos 45 degrees, doubled to 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
    // shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it;
    // a straight blend, normalised again, is close enough at this distance.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-6f) return to;
    // The limit becomes a fraction of the whole turn: 90 degrees apart with maxDegrees 30 gives t
    // = 1/3.
    return Slerp(from, to, maxDegrees / angle);
}

Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 out;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // translated.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0] = cx.x;
    out.m[1] = cx.y;
    out.m[2] = cx.z;
    out.m[3] = 0;
    out.m[4] = cy.x;
    out.m[5] = cy.y;
    out.m[6] = cy.z;
    out.m[7] = 0;
    out.m[8] = cz.x;
    out.m[9] = cz.y;
    out.m[10] = cz.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 out;
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // A new Mat4 starts as identity, so its diagonal must be cleared; m[15] in particular has to
    // be 0 for w to come from -z alone.
    for (float& v : out.m) v = 0;
    out.m[0] = t / aspect;
    out.m[5] = t;
    // Together with m[14] this maps z = -n to -1 and z = -f to +1 after the divide by w, so n and
    // f are positive distances in front of the eye.
    out.m[10] = (f + n) / (n - f);
    out.m[11] = -1;
    out.m[14] = 2 * f * n / (n - f);
    return out;
}

Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 out;
    // Entries not written here rely on the identity default, including m[15] = 1. With l = 0 and r
    // = 800, m[0] is 0.0025 and m[12] is -1, so x = 0 lands on -1 and x = 800 on +1.
    out.m[0] = 2 / (r - l);
    out.m[5] = 2 / (t - b);
    out.m[10] = -2 / (f - n);
    out.m[12] = -(r + l) / (r - l);
    out.m[13] = -(t + b) / (t - b);
    out.m[14] = -(f + n) / (f - n);
    return out;
}

namespace {

// The one view builder: rows of the eye's axes, and the eye moved to the origin. OpenGL's eye
// space looks down -Z, so the forward row is negated.
Mat4 ViewFromAxes(const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& fwd) {
    Mat4 v;
    v.m[0] = right.x;
    v.m[4] = right.y;
    v.m[8] = right.z;
    v.m[1] = up.x;
    v.m[5] = up.y;
    v.m[9] = up.z;
    v.m[2] = -fwd.x;
    v.m[6] = -fwd.y;
    v.m[10] = -fwd.z;
    // The translation is the eye measured along each axis and negated, which sends the eye to the
    // origin. The forward row is already negated, so its term comes out positive. This inverts the
    // eye's placement only when the three axes are unit length and perpendicular.
    v.m[12] = -Dot(right, eye);
    v.m[13] = -Dot(up, eye);
    v.m[14] = Dot(fwd, eye);
    return v;
}

}  // namespace

Mat4 Mat4::View(const Vec3& eye, const Quat& r) {
    return ViewFromAxes(eye, r * Vec3::Right(), r * Vec3::Up(), r * Vec3::Forward());
}

Mat4 Mat4::LookAt(const Vec3& eye, const Vec3& target, const Vec3& up, bool mirrored) {
    Vec3 f = (target - eye).Normalized();
    // Game space is left-handed: up x forward points right, forward x up points left.
    Vec3 s = (mirrored ? Cross(f, up) : Cross(up, f)).Normalized();
    // Swapping the operands here as well cancels the flipped side vector, so mirroring reverses
    // right and leaves up unchanged.
    Vec3 u = mirrored ? Cross(s, f) : Cross(f, s);
    return ViewFromAxes(eye, s, u, f);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += at(r, k) * o.at(k, c);
            out.at(r, c) = v;
        }
    return out;
}

// Ignores the bottom row and does no divide by w, so it suits affine matrices and not a
// perspective projection.
Vec3 Mat4::TransformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation. Scale still applies, so a unit direction may not come back with unit
// length.
Vec3 Mat4::TransformDir(const Vec3& d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; fine for the few inversions a frame needs.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors already in inv.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A matrix that flattens space has no inverse, and the caller gets identity with no error. The
    // threshold is absolute, so very small scales reach it too: a uniform scale of 1e-7 has a
    // determinant of about 1e-21.
    if (std::fabs(det) < 1e-20f) return out;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
    return out;
}

}  // namespace furrow
