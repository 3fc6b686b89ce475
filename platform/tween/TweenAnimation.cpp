/*
 * Moves an object's scale or position through a repeating cycle, computing the value in each
 * Update from elapsed time wrapped to one cycle; a switch shared by all instances holds them at
 * the start.
 */
#include "platform/tween/TweenAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {
namespace {
bool still = false;
}  // namespace

void TweenAnimation::SetStill(bool on) { still = on; }
bool TweenAnimation::Still() { return still; }

void TweenAnimation::Rewind() {
    elapsed_ = 0;
    Apply(0);
}

void TweenAnimation::Apply(float t) {
    Vec3 v = Lerp(from, to, ApplyEase(ease, t));
    if (property == Property::LocalScale)
        transform().SetLocalScale(v);
    else
        transform().SetLocalPosition(v);
}

void TweenAnimation::Update() {
    if (!playing_ || duration <= 0) return;
    if (still) {
        // Rewinding zeroes elapsed_, so later still frames leave the transform alone.
        if (elapsed_ != 0) Rewind();
        return;
    }
    elapsed_ += world().clock().deltaTime();
    const float cycle = loop == Loop::Yoyo ? 2 * duration : duration;
    elapsed_ = std::fmod(elapsed_, cycle);
    float t = elapsed_ / duration;
    // With duration 0.6, an elapsed time of 0.9 gives 1.5, folded to 0.5.
    if (t > 1) t = 2 - t;  // on the way back
    Apply(t);
}

}  // namespace furrow
