/*
 * Collects frame times after a warm-up, then turns their median into a preset, so a few stray slow
 * frames hardly count.
 */
#include "platform/render/QualityProbe.h"

#include <algorithm>

namespace furrow {

bool QualityProbe::AddFrame(double workMs) {
    if (done()) return true;
    // With ten warm-up frames the eleventh is the first one measured.
    if (++seen_ > kWarmUpFrames) measured_.push_back(workMs);
    return done();
}

double QualityProbe::medianMs() const {
    if (measured_.empty()) return 0;
    std::vector<double> sorted = measured_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

QualityPreset QualityProbe::PresetFor(double ms) {
    return ms < kHighMs     ? QualityPreset::High
           : ms < kMediumMs ? QualityPreset::Medium
                            : QualityPreset::Low;
}

}  // namespace furrow
