#pragma once

namespace furrow {

/// Keeps frames within a time budget on slow machines by trading picture quality, one lever
/// at a time, and gives it back when there is time to spare (last taken, first returned):
///   1. the sun's shadow map is redrawn every other frame (moving shadows trail by a frame);
///   2. the 3D world is drawn at a lower scale and stretched onto the frame (the UI stays
///      sharp). Stretching has a cost of its own, so the first step below full scale is a
///      big one, and the last step back up goes straight to full scale.
class AdaptiveQuality {
  public:
    struct Settings {
        double budgetMs = 16.7;
        float minScale = 0.5f;
        float maxScale = 1.0f;
        int framesPerDecision = 20;  // frames between two changes, so each is measured
    };

    AdaptiveQuality() : AdaptiveQuality(Settings{}) {}
    explicit AdaptiveQuality(const Settings& settings);

    /// Takes one frame's work in milliseconds; true when the scale or the interval changed.
    bool AddFrame(double workMs);
    float scale() const { return scale_; }
    int shadowInterval() const { return shadowInterval_; }
    double averageMs() const { return averageMs_; }

  private:
    Settings settings_;
    float scale_ = 1;
    int shadowInterval_ = 1;
    double averageMs_ = 0;
    long frames_ = 0;
};

}  // namespace furrow
