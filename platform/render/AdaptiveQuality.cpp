/*
 * Steers render scale and shadow interval from a smoothed frame time. AddFrame updates the average
 * on each call but decides once per framesPerDecision frames, changing at most one lever each
 * time. Between the two thresholds nothing changes, which keeps quality from swinging back and
 * forth.
 */
#include "platform/render/AdaptiveQuality.h"

#include <algorithm>

namespace furrow {

namespace {
// Below full scale by less than this, the stretch costs more than the pixels saved.
constexpr float kFirstStep = 0.2f;
constexpr float kStepDown = 0.08f;
constexpr float kStepUp = 0.04f;
}  // namespace

AdaptiveQuality::AdaptiveQuality(const Settings& settings) : settings_(settings) {
    // The maximum is settled first because it is the upper bound for the minimum; std::clamp needs
    // its bounds in order.
    settings_.maxScale = std::clamp(settings_.maxScale, 0.25f, 1.0f);
    settings_.minScale = std::clamp(settings_.minScale, 0.25f, settings_.maxScale);
    settings_.framesPerDecision = std::max(1, settings_.framesPerDecision);
    scale_ = settings_.maxScale;
}

bool AdaptiveQuality::AddFrame(double workMs) {
    // The first frame seeds the average, which would otherwise climb slowly from zero.
    averageMs_ = frames_ == 0 ? workMs : averageMs_ * 0.9 + workMs * 0.1;
    if (++frames_ % settings_.framesPerDecision != 0) return false;
    const float top = settings_.maxScale, bottom = settings_.minScale;
    const bool full = scale_ >= top - 1e-4f;
    const float oldScale = scale_;
    const int oldInterval = shadowInterval_;
    // For a 16.7 ms budget, quality drops above about 17.5 ms and returns below about 11.7 ms.
    if (averageMs_ > settings_.budgetMs * 1.05) {
        if (shadowInterval_ == 1)
            shadowInterval_ = 2;
        else
            scale_ = std::max(bottom, scale_ - (full ? kFirstStep : kStepDown));
    } else if (averageMs_ < settings_.budgetMs * 0.7) {
        // With a top of 1.0, a scale of 0.78 would become 0.82, inside the gap above 0.8, so it
        // goes to 1.0.
        if (!full)
            scale_ = scale_ + kStepUp > top - kFirstStep ? top : scale_ + kStepUp;
        else
            shadowInterval_ = 1;
    }
    return scale_ != oldScale || shadowInterval_ != oldInterval;
}

}  // namespace furrow
