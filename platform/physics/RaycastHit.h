#pragma once
#include "platform/core/Math.h"

namespace furrow {

class Collider;
class RigidBody;

/// What a ray met first.
struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider is attached to, if any
    Vec3 point{};                    // world position, metres
    Vec3 normal{};                   // surface normal at the point, unit length
    float distance = 0;              // metres from the ray origin
};

}  // namespace furrow
