/*
 * Two updates share one state, `index` and `targetPoint`: Update only watches for a skip press,
 * while FixedUpdate moves the camera and steps along the children of `pathParent`. A skip has no
 * ending of its own; it sets both to the last child and leaves the next fixed step to finish.
 * Finishing calls the GameController and deactivates the object.
 */
#include "game/gameplay/PathFollower.h"

#include "game/flow/AccessOptions.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerPresses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

void PathFollower::Start() {
    index = 0;
    targetPoint = pathParent ? pathParent->child(0) : nullptr;
    if (!targetPoint) {
        Log::Error(gameObject().Path() + ": the intro path has no points");
        return;
    }
    if (camera)
        camera->transform().SetPose(targetPoint->transform().position(),
                                    targetPoint->transform().rotation());
    // Reduced motion: no flight, straight to play.
    if (AccessOptions::ReducedMotion()) SkipToEnd();
}

void PathFollower::Update() {
    if (PlayerPresses::SkipWentDown()) SkipToEnd();
}

void PathFollower::SkipToEnd() {
    // With no children `index` would become -1, and the cast to size_t would turn that into a huge
    // child number.
    if (!pathParent || pathParent->childCount() == 0) return;
    index = int32_t(pathParent->childCount()) - 1;
    targetPoint = pathParent->child(size_t(index));
    if (camera)
        camera->transform().SetPose(targetPoint->transform().position(),
                                    targetPoint->transform().rotation());
}

void PathFollower::FixedUpdate() {
    if (!targetPoint || !pathParent) return;
    const int32_t last = int32_t(pathParent->childCount()) - 1;
    // One step serves as metres and as degrees: at speed 3 and a fixed step of 0.02 s both are
    // 0.06.
    const float step = speed * world().clock().fixedDeltaTime();
    const Vec3 goal = targetPoint->transform().position();
    if (camera) {
        Transform& cam = camera->transform();
        cam.SetPosition(MoveTowards(cam.position(), goal, step));
        cam.SetRotation(RotateTowards(cam.rotation(), targetPoint->transform().rotation(), step));
    }
    // Without a camera the goal counts as reached, so the path still advances one point per step
    // and the level starts.
    const Vec3 at = camera ? camera->transform().position() : goal;
    if (Distance(at, goal) < 0.1f && index < last) {
        ++index;
        targetPoint = pathParent->child(size_t(index));
        return;
    }
    if (index == last) {
        if (GameController* gc = GameController::instance) {
            gc->ShowObjective();
            gc->StartLevel();
        }
        gameObject().SetActive(false);
    }
}

}  // namespace furrow
