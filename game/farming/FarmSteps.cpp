/*
 * Gives the farming components steps that tolerate absent parts: a missing object pointer,
 * component, camera or controller makes a step do nothing or return null. Callers can therefore
 * chain them without checks of their own, but the references passed in must be valid.
 */
#include "game/farming/FarmSteps.h"

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow::farm {

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Freeze(GameObject& object) {
    if (auto* rb = object.GetComponent<RigidBody>())
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
}

// Clears every constraint, including any the body had before Freeze; earlier settings are not
// restored.
void Release(GameObject& object) {
    if (auto* rb = object.GetComponent<RigidBody>()) rb->SetConstraints(RigidbodyConstraints::None);
}

// Copies the world position and rotation but not the scale, and creates no lasting link to the
// pose.
void SnapTo(GameObject& object, const GameObject* pose) {
    if (!pose) return;
    object.transform().SetPose(pose->transform().position(), pose->transform().rotation());
}

FollowCamera* Camera(const GameController& gc) {
    return gc.vehicleCamera ? gc.vehicleCamera->GetComponent<FollowCamera>() : nullptr;
}

void Frame(const GameController& gc, float distance, float height) {
    if (FollowCamera* cam = Camera(gc)) {
        cam->SetDistance(distance);
        cam->SetHeight(height);
    }
}

GameObject* CurrentTractor() {
    return GameController::instance ? GameController::instance->tractor() : nullptr;
}

void SetDriving(GameObject& vehicle, bool on) {
    if (auto* vc = vehicle.GetComponent<VehicleController>()) vc->SetControllerOn(on);
}

}  // namespace furrow::farm
