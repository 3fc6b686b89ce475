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
        const Vec3 way = Vec3{to.x, 0, to.z}.Normalized();
        // Across the view the way stays as it is; away from the camera it turns into up on
        // screen (and toward it, down), as a road sign shows "straight on".
        const Vec3 screenUp = (Vec3::Up() - view * Dot(Vec3::Up(), view)).Normalized();
        const Vec3 onScreen = way - view * Dot(way, view) - screenUp * Dot(way, view);
        if (onScreen.SqrLength() > 1e-6f && view.SqrLength() > 0.5f) {
            transform().SetRotation(Quat::LookRotation(onScreen.Normalized(), view));
            return;
        }
    }
    transform().LookAt(target->transform().position(), Vec3::Up());
}

}  // namespace furrow
