#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace furrow {

int Clock::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0, kMaxFrameDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale();
    time_ += deltaTime_;
    // Steps owed are derived from the total game time, not accumulated per frame, so rounding
    // never drifts: 60 frames of 1/60 s at scale 1 owe exactly 50 steps.
    auto owedTotal = static_cast<int64_t>(std::floor(time_ / kFixedStep + 1e-6));
    return static_cast<int>(std::max<int64_t>(0, owedTotal - fixedSteps_));
}

}  // namespace furrow
