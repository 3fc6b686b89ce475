#pragma once

namespace furrow {

/// How a joint lets its body move along or about one axis of the joint frame.
enum class JointMotion {
    Locked,   // no movement
    Limited,  // movement between the joint's limits
    Free,     // unconstrained
};

}  // namespace furrow
