/*
 * Turns the transform about its vertical axis every frame by f_difX degrees, signed by
 * i_direction. A drag sets both, and Update then brings f_difX back toward 0.5 in steps of 0.05.
 */
#include "game/menu/Rotate.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace furrow {
namespace {
void Spin(Transform& turntable, float degrees) {
    turntable.SetLocalRotation(turntable.localRotation() * Quat::Euler(0, degrees, 0));
}
}  // namespace

void Rotate::Update() {
    if (f_difX > 0.5f) {
        f_difX -= 0.05f;
        // Undoes a step that would fall under 0.5: 0.53 drops to 0.48, then returns to 0.53 and
        // stays there.
        if (f_difX < 0.5f) f_difX += 0.05f;
    } else if (f_difX < 0.5f) {
        f_difX += 0.05f;
    }
    Spin(transform(), f_difX * float(i_direction));
}

void Rotate::OnPointerDown() { f_difX = 0; }

void Rotate::OnDrag(float x) {
    f_difX = std::fabs(f_lastX - x);
    if (f_lastX < x) {
        i_direction = -1;
        Spin(transform(), -(speed * f_difX));
    } else if (f_lastX > x) {
        i_direction = 1;
        Spin(transform(), speed * f_difX);
    }
    f_lastX = -x;
}

}  // namespace furrow
