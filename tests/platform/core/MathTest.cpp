// The renderer, the physics glue and the follow camera all lean on this hand-written math, so
// each piece is checked against what it must mean rather than against its own formula.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace furrow {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Transforms a point by the full 4x4 matrix and divides by w, as the GPU does.
Vec3 Project(const Mat4& m, const Vec3& p) {
    float w = m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15];
    return m.TransformPoint(p) / w;
}

TEST(Math, InverseUndoesARotatedScaledTranslation) {
    Mat4 trs = Mat4::TRS({3, -2, 7}, Quat::Euler(20, 135, -10), {2, 0.5f, 3});
    Mat4 product = trs * trs.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product.at(r, c), r == c ? 1 : 0, 1e-4f);
    Vec3 p{1, 2, 3};
    ExpectNear(trs.Inverse().TransformPoint(trs.TransformPoint(p)), p);
}

TEST(Math, InverseOfASingularMatrixIsTheIdentityNotGarbage) {
    Mat4 flat = Mat4::TRS({1, 2, 3}, Quat::Identity(), {1, 0, 1});
    Mat4 inv = flat.Inverse();
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(inv.m[i], Mat4::Identity().m[i]);
}

TEST(Math, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float fov = 60, aspect = 16.0f / 9, n = 0.5f, f = 400;
    Mat4 proj = Mat4::Perspective(fov, aspect, n, f);
    // OpenGL eye space looks down -Z: the near plane lands on depth -1, the far plane on +1.
    EXPECT_NEAR(Project(proj, {0, 0, -n}).z, -1, 1e-4f);
    EXPECT_NEAR(Project(proj, {0, 0, -f}).z, 1, 1e-3f);
    // A point on the top edge of the field of view lands on the top of the screen, and the
    // horizontal edge follows the aspect ratio.
    float d = 10, halfHeight = d * std::tan(fov * 0.5f * kDeg2Rad);
    EXPECT_NEAR(Project(proj, {0, halfHeight, -d}).y, 1, 1e-4f);
    EXPECT_NEAR(Project(proj, {halfHeight * aspect, 0, -d}).x, 1, 1e-4f);
}

TEST(Math, LookAtPutsTheTargetStraightAheadAndKeepsUpUp) {
    Vec3 eye{10, 5, -3}, target{10, 5, 20};
    Mat4 view = Mat4::LookAt(eye, target, Vec3::Up());
    // The target lies on the view axis in front of the camera (-Z in eye space), at its distance.
    ExpectNear(view.TransformPoint(target), {0, 0, -23});
    ExpectNear(view.TransformPoint(eye), {0, 0, 0});
    // Up in the world stays up on screen.
    EXPECT_GT(view.TransformPoint(eye + Vec3::Up()).y, 0.99f);
}

TEST(Math, ViewFromARotationAndLookAtAgreeAndTheMirroredOneSwapsLeftAndRight) {
    const Vec3 eye{3, 2, -7};
    for (const Vec3& degrees : {Vec3{0, 0, 0}, Vec3{20, 135, 0}, Vec3{-60, 270, 10}}) {
        SCOPED_TRACE(degrees.y);
        const Quat q = Quat::Euler(degrees);
        const Vec3 target = eye + q * Vec3::Forward() * 5;
        const Mat4 view = Mat4::View(eye, q);
        const Mat4 look = Mat4::LookAt(eye, target, q * Vec3::Up());
        const Mat4 mirrored = Mat4::LookAt(eye, target, q * Vec3::Up(), true);
        for (const Vec3& p : {target, eye + q * Vec3::Right(), Vec3{1, 9, 4}}) {
            ExpectNear(look.TransformPoint(p), view.TransformPoint(p));
            const Vec3 v = view.TransformPoint(p), m = mirrored.TransformPoint(p);
            ExpectNear(m, {-v.x, v.y, v.z});
        }
        // What is to the right of the eye is on the right of the picture.
        EXPECT_GT(view.TransformPoint(eye + q * Vec3::Right()).x, 0.99f);
    }
}

struct EulerCase {
    Vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
    Quat q = Quat::Euler(GetParam().degrees);
    Vec3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
    // Compare the rotations, not the numbers: (180, 0, 180) and (0, 180, 0) are the same turn.
    EXPECT_LT(Angle(q, Quat::Euler(back)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}},
                                           EulerCase{{30, 45, 0}}, EulerCase{{-20, 270, 10}},
                                           EulerCase{{10, 359, -45}}, EulerCase{{80, 120, 60}},
                                           EulerCase{{0, 180, 0}}, EulerCase{{45, -90, 170}}));

TEST(Math, YawTurnsForwardTowardRightInTheLeftHandedWorld) {
    // +Y up, +Z forward, +X right: a positive yaw of 90 degrees turns the nose to +X.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    // Pitch down by a positive angle about +X tips the nose toward -Y.
    EXPECT_LT((Quat::Euler(30, 0, 0) * Vec3::Forward()).y, -0.49f);
    // Yaw is applied last, so a pitched-and-yawed forward keeps its pitch.
    Vec3 f = Quat::Euler(30, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.y, -0.5f, 1e-4f);
    EXPECT_NEAR(f.x, std::cos(30 * kDeg2Rad), 1e-4f);
}

TEST(Math, AngleAxisInverseAndLookRotationAgree) {
    Quat q = Quat::AngleAxis(73, {1, 2, -1});
    ExpectNear(q.Inverse() * (q * Vec3{4, -1, 2}), {4, -1, 2});
    Vec3 dir = Vec3{3, -1, 5}.Normalized();
    ExpectNear(Quat::LookRotation(dir).Forward(), dir);
    EXPECT_NEAR(Angle(Quat::Identity(), Quat::AngleAxis(73, {0, 1, 0})), 73, 0.01f);
}

}  // namespace
}  // namespace furrow
