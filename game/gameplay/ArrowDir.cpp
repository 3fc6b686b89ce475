#include "game/gameplay/ArrowDir.h"

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"

namespace furrow {

void ArrowDir::Update() {
    if (!target) return;
    const Vec3 at = transform().position();
    const Vec3 to = target->transform().position() - at;
    if (to.SqrLength() < 1e-8f) return;  // on top of the target: no direction to point in
    GameController* gc = GameController::instance;
    GameObject* camera = faceCamera && gc ? gc->vehicleCamera : nullptr;
    if (camera && camera->activeInHierarchy()) {
        const Vec3 view = (camera->transform().position() - at).Normalized();
        Vec3 flat{to.x, 0, to.z};
        // The way to the target within the plane that faces the camera.
        const Vec3 onScreen = flat - view * Dot(flat, view);
        if (onScreen.SqrLength() > 1e-6f && view.SqrLength() > 0.5f) {
            transform().SetRotation(Quat::LookRotation(onScreen.Normalized(), view));
            return;
        }
    }
    transform().LookAt(target->transform().position(), Vec3::Up());
}

}  // namespace furrow
