#pragma once
// Small 3D math for the engine: metres, radians inside, degrees at the edges where noted.
// Left-handed game convention: +Y is up, +Z is forward, +X is right.
#include <cmath>

namespace furrow {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3& o) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-9f ? *this / l : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
/// Moves `from` toward `to` by at most `maxDistance` metres.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat& o) const = default;

    static constexpr Quat Identity() { return {}; }
    /// Rotation of `degrees` about `axis` (any length).
    static Quat AngleAxis(float degrees, const Vec3& axis);
    /// Euler angles in degrees, applied Z then X then Y (yaw last).
    static Quat Euler(float pitchX, float yawY, float rollZ);
    static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (+Z) looks along `forward`, with `up` as the up hint.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    /// Euler angles in degrees (x pitch, y yaw, z roll), each in [0, 360).
    Vec3 EulerAngles() const;
    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
};

/// Angle between two rotations, in degrees.
float Angle(const Quat& a, const Quat& b);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);

/// Column-major 4x4 matrix, as OpenGL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float l, float r, float b, float t, float n, float f);
    /// The view matrix of an eye at `eye` turned by `rotation`: game space (+X right, +Y up,
    /// +Z ahead) into OpenGL's eye space, which looks down -Z.
    static Mat4 View(const Vec3& eye, const Quat& rotation);
    /// The same for an eye at `eye` looking at `target`, `up` roughly up. `mirrored` swaps left
    /// and right (the shadow map's view is built so; its texel snapping depends on it).
    static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up, bool mirrored = false);
    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDir(const Vec3& d) const;
    Mat4 Inverse() const;
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace furrow
