#pragma once
#include <cstdint>

namespace furrow {

/// Game and real time. Game time is unscaled time times the time scale; physics runs in fixed
/// steps of game time, as many per frame as the scaled time owes.
class Clock {
  public:
    static constexpr double kFixedStep = 0.02;
    /// Longest frame the clock accepts, so a stall does not owe hundreds of physics steps.
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    /// The scale in effect: the one set, or 0 while the clock is held.
    float timeScale() const { return held_ ? 0.0f : timeScale_; }
    /// Scale of game time against real time; 0 pauses physics, delayed calls and routines.
    void SetTimeScale(float s) {
        timeScale_ = s < 0 ? 0 : s;
        ++timeScaleSets_;
    }
    /// Holds game time still whatever the scale set, as while something covers the whole app;
    /// the scale set before or during the hold is in effect again once it is let go. Holding
    /// does not count as setting the scale.
    void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    /// How many times the time scale has been set so far, so code that sets it for a while can
    /// tell whether anything else has set it since.
    int64_t timeScaleSets() const { return timeScaleSets_; }

    /// Game time in seconds. Inside a physics step this is the step's time.
    double time() const { return inFixedStep_ ? fixedTime() : time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Game seconds of this frame, or of the step inside a physics step.
    float deltaTime() const { return inFixedStep_ ? float(kFixedStep) : float(deltaTime_); }
    float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
    /// This frame's real seconds at full precision (a replay repeats them exactly).
    double unscaledDeltaSeconds() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return float(kFixedStep); }
    double fixedTime() const { return double(fixedSteps_) * kFixedStep; }
    int64_t frameCount() const { return frameCount_; }
    int64_t fixedStepCount() const { return fixedSteps_; }
    bool inFixedStep() const { return inFixedStep_; }

    /// Starts a frame of `unscaledDelta` real seconds; returns the number of physics steps owed.
    int BeginFrame(double unscaledDelta);
    void BeginFixedStep() { inFixedStep_ = true; }
    void EndFixedStep() {
        ++fixedSteps_;
        inFixedStep_ = false;
    }

  private:
    float timeScale_ = 1.0f;
    int64_t timeScaleSets_ = 0;
    bool held_ = false;
    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0;
    int64_t frameCount_ = 0;
    int64_t fixedSteps_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace furrow
