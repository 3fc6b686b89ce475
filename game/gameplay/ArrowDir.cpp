#include "game/gameplay/ArrowDir.h"

#include "platform/core/GameObject.h"

namespace furrow {

void ArrowDir::Update() {
    if (!target) return;
    const Vec3 to = target->transform().position() - transform().position();
    if (to.SqrLength() < 1e-8f) return;  // on top of the target: no direction to point in
    transform().LookAt(target->transform().position(), Vec3::Up());
}

}  // namespace furrow
