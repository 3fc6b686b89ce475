#pragma once
#include <vector>

#include "platform/render/GraphicsOptions.h"

namespace furrow {

/// The first start's measure of the machine: the work of a few frames of a light scene (the
/// menu), after a warm-up that pays for uploads, and the preset that fits. The gameplay frame
/// costs about one and a half menu frames, so High wants a menu frame under 9 ms (gameplay
/// inside 60 frames a second) and Medium one under 18 ms.
class QualityProbe {
  public:
    static constexpr int kWarmUpFrames = 10;
    static constexpr int kMeasuredFrames = 20;
    static constexpr double kHighMs = 9, kMediumMs = 18;

    /// Takes one frame's work in milliseconds; true once the measure is complete.
    bool AddFrame(double workMs);
    bool done() const { return int(measured_.size()) >= kMeasuredFrames; }
    /// The median of the measured frames (0 before any).
    double medianMs() const;
    /// The preset for a median frame of `ms`.
    static QualityPreset PresetFor(double ms);

  private:
    int seen_ = 0;
    std::vector<double> measured_;
};

}  // namespace furrow
