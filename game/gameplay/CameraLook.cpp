/*
 * Each frame works out the wanted orbit angle from stick and keys and moves the follow camera's
 * angle toward it by a limited step.
 */
#include "game/gameplay/CameraLook.h"

#include <algorithm>

#include "game/gameplay/GameController.h"
#include "game/settings/ControlActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/vehicle/FollowCamera.h"

namespace furrow {

void CameraLook::Update() {
    GameController* gc = GameController::instance;
    auto* cam = gc && gc->vehicleCamera ? gc->vehicleCamera->GetComponent<FollowCamera>() : nullptr;
    // Game time: behind the pause screen the view holds still.
    const float dt = world().clock().deltaTime();
    if (!cam || dt <= 0) return;
    const KeyBindings& bindings = PlayerBindings();
    float look = DeviceInput::lookX();
    // Keys add to the stick, so both keys together cancel out; the clamp below stops key plus
    // stick from exceeding full deflection.
    if (bindings.Held(actions::kLookLeft)) look -= 1;
    if (bindings.Held(actions::kLookRight)) look += 1;
    const float want = std::clamp(look, -1.0f, 1.0f) * kMaxDegrees * (invert ? -1.0f : 1.0f);
    const float step = kTurnSpeed * dt;
    // At 60 frames a second the step is 240 / 60 = 4 degrees.
    cam->orbitDegrees += std::clamp(want - cam->orbitDegrees, -step, step);
}

}  // namespace furrow
