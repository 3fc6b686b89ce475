#pragma once
#include "platform/core/Component.h"

namespace furrow {

class Collider;
class GameObject;

/// The tractor side of hitching tools and trailers. For now it carries only the fields that the
/// gameplay scene reads (reset position, the transport pickup); the hitching itself comes with
/// the farming machines.
class AttachEquipment : public Component {
public:
    /// The tractor's hitch point; rigidly hitched equipment becomes its child.
    GameObject* backJoint = nullptr;
    /// True while a piece of equipment is hitched.
    bool isAttached = false;
    /// The collider of the equipment last touched (its object is the equipment root).
    Collider* temp = nullptr;
    /// The stand pose of the equipment last touched.
    GameObject* tractorPosition = nullptr;
    /// The equipment being unhitched (free mode).
    GameObject* refHolder = nullptr;
};

}  // namespace furrow
