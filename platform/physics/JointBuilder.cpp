/*
 * Translates a joint's settings into a Bullet six-axis constraint and takes snapshots that show
 * when those settings have changed. Build places one joint frame in the space of each body, picks
 * a rotation order that suits the angular limits, then sets linear limits in metres and angular
 * ones in radians. Throughout, a lower limit above the upper one marks a free axis, which is
 * Bullet's own convention, so real ranges must never come out reversed.
 */
#include "platform/physics/JointBuilder.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ConfigurableJoint.h"

namespace furrow {
namespace {

// Bullet's middle rotation axis only works within +-90 degrees.
constexpr float kMiddleAxisMaxDeg = 88.0f;

struct Range {
    float lo, hi;
};

// Sorts the two limits, since a reversed pair would read as free: low 30 and high -30 still give
// -30 to 30.
Range AngularRange(JointMotion m, float low, float high) {
    switch (m) {
        case JointMotion::Locked:
            return {0, 0};
        case JointMotion::Limited:
            return {std::min(low, high), std::max(low, high)};
        case JointMotion::Free:
            break;
    }
    return {1, -1};  // lower above upper: free
}

float Width(JointMotion m, Range r) {
    // The free marker {1, -1} would have a width of -2 and pass for the tightest axis, so a free
    // axis gets a huge width instead.
    if (m == JointMotion::Free) return 1e9f;
    return r.hi - r.lo;
}

// Builds three perpendicular unit axes even when the secondary axis is skewed. Axis (1, 0, 0) with
// secondary (1, 1, 0) gives z = (0, 0, 1) and then y = (0, 1, 0).
btMatrix3x3 JointBasis(const Vec3& axis, const Vec3& secondary) {
    Vec3 x = axis.Normalized();
    // A unit vector has a squared length of 1, so a result below 0.5 means the input had no usable
    // direction.
    if (x.SqrLength() < 0.5f) x = Vec3::Right();
    Vec3 z = Cross(x, secondary).Normalized();
    // The secondary axis is parallel to x or zero, so up takes its place; forward follows for the
    // case that x itself points up.
    if (z.SqrLength() < 0.5f) z = Cross(x, Vec3::Up()).Normalized();
    if (z.SqrLength() < 0.5f) z = Cross(x, Vec3::Forward()).Normalized();
    Vec3 y = Cross(z, x);
    // The constructor takes rows, so the axes are written crosswise to end up as the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

bool JointSnapshot::operator==(const JointSnapshot& o) const {
    return a == o.a && b == o.b &&
           std::equal(std::begin(motions), std::end(motions), std::begin(o.motions)) &&
           std::equal(std::begin(limits), std::end(limits), std::begin(o.limits)) &&
           anchor == o.anchor && axis == o.axis && secondaryAxis == o.secondaryAxis &&
           connectedAnchor == o.connectedAnchor && autoConfigure == o.autoConfigure &&
           enableCollision == o.enableCollision;
}

JointSnapshot JointBuilder::Snapshot(const ConfigurableJoint& j, const btRigidBody* a,
                                     const btRigidBody* b) {
    JointSnapshot s;
    // The bodies belong to the snapshot, so a joint now tied to a different Bullet body compares
    // unequal even when no field has changed.
    s.a = a;
    s.b = b;
    const JointMotion m[6] = {j.xMotion,        j.yMotion,        j.zMotion,
                              j.angularXMotion, j.angularYMotion, j.angularZMotion};
    for (int i = 0; i < 6; ++i) s.motions[i] = int(m[i]);
    const float l[5] = {j.linearLimit, j.lowAngularXLimit, j.highAngularXLimit, j.angularYLimit,
                        j.angularZLimit};
    std::copy(l, l + 5, s.limits);
    s.anchor = j.anchor;
    s.axis = j.axis;
    s.secondaryAxis = j.secondaryAxis;
    s.connectedAnchor = j.connectedAnchor;
    s.autoConfigure = j.autoConfigureConnectedAnchor;
    s.enableCollision = j.enableCollision;
    return s;
}

bool JointBuilder::Constrains(const ConfigurableJoint& j) {
    for (JointMotion m :
         {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion})
        if (m != JointMotion::Free) return true;
    return false;
}

std::unique_ptr<btGeneric6DofSpring2Constraint> JointBuilder::Build(const ConfigurableJoint& j,
                                                                    const BodyFrame& a,
                                                                    const BodyFrame& b) {
    const btMatrix3x3 basis = JointBasis(j.axis, j.secondaryAxis);
    // Bullet's body frame has its origin at the centre of mass. Anchor (0, 0, -2) at scale 1 with
    // the centre of mass at (0, 0.5, 0) becomes (0, -0.5, -2).
    btTransform frameA(basis, ToBt(Scale(j.anchor, a.scale) - a.centerOfMass));
    btTransform jointWorld = a.rb->getWorldTransform() * frameA;
    // The same world frame seen from `b`: both frames coincide at this moment, which makes the
    // current relative pose the zero of every limit.
    btTransform frameB = b.rb->getWorldTransform().inverse() * jointWorld;
    // Only the origin is replaced. The rest rotation still comes from the current poses, while the
    // rest position is now where the two anchors meet.
    if (!j.autoConfigureConnectedAnchor)
        frameB.setOrigin(ToBt(Scale(j.connectedAnchor, b.scale) - b.centerOfMass));

    // Angular ranges in degrees; the most restricted axis becomes Bullet's middle axis.
    Range ang[3] = {AngularRange(j.angularXMotion, j.lowAngularXLimit, j.highAngularXLimit),
                    AngularRange(j.angularYMotion, -j.angularYLimit, j.angularYLimit),
                    AngularRange(j.angularZMotion, -j.angularZLimit, j.angularZLimit)};
    const JointMotion angMotion[3] = {j.angularXMotion, j.angularYMotion, j.angularZMotion};
    // Starts with Y and moves only to a strictly narrower axis, so ties keep Y. With the default
    // limits on three Limited axes the widths are 60, 90 and 40 degrees, so Z becomes the middle.
    int middle = 1;
    for (int i : {0, 2})
        if (Width(angMotion[i], ang[i]) < Width(angMotion[middle], ang[middle])) middle = i;
    // The middle letter of the order names the chosen axis; X, Y and Z of the joint frame keep
    // their indices in the limits below.
    RotateOrder order = middle == 0 ? RO_YXZ : middle == 1 ? RO_XYZ : RO_XZY;
    // With X and Z free, an angularYLimit of 120 makes Y the middle axis, and its range shrinks
    // from -120..120 to -88..88.
    if (angMotion[middle] == JointMotion::Limited) {
        ang[middle].lo = std::max(ang[middle].lo, -kMiddleAxisMaxDeg);
        ang[middle].hi = std::min(ang[middle].hi, kMiddleAxisMaxDeg);
    }

    // The constraint keeps references to both Bullet bodies, so they must stay alive for as long
    // as it is in use.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.rb, *b.rb, frameA, frameB, order);
    const JointMotion linMotion[3] = {j.xMotion, j.yMotion, j.zMotion};
    btVector3 linLo, linHi;
    // A negative limit would put the lower bound above the upper and free the axis; as 0 it holds
    // the axis like Locked.
    const float limit = std::max(0.0f, j.linearLimit);
    for (int i = 0; i < 3; ++i) {
        switch (linMotion[i]) {
            case JointMotion::Locked:
                linLo[i] = linHi[i] = 0;
                break;
            case JointMotion::Limited:
                linLo[i] = -limit;
                linHi[i] = limit;
                break;
            case JointMotion::Free:
                linLo[i] = 1;
                linHi[i] = -1;
                break;
        }
    }
    c->setLinearLowerLimit(linLo);
    c->setLinearUpperLimit(linHi);
    btVector3 angLo, angHi;
    for (int i = 0; i < 3; ++i) {
        // The free marker is passed on as it is, and only real ranges are converted to radians. A
        // locked axis has 0 for both ends and so does not count as free.
        bool free = ang[i].lo > ang[i].hi;
        angLo[i] = free ? 1 : ang[i].lo * kDeg2Rad;
        angHi[i] = free ? -1 : ang[i].hi * kDeg2Rad;
    }
    c->setAngularLowerLimit(angLo);
    c->setAngularUpperLimit(angHi);
    // Hold locked axes firmly so a towed load does not sag or lag behind the hitch.
    for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    return c;
}

}  // namespace furrow
