#pragma once
#include <vector>

#include "app/Replay.h"
#include "platform/core/EngineSystem.h"

namespace furrow {

/// Plays a replay back (--replay): at the start of each frame it puts back what the player did
/// in that frame of the recording (driving input, keys, the pointer's button, button presses and
/// the services' answers).
/// The caller runs each frame with the recorded time step.
class ReplayPlayer : public EngineSystem {
  public:
    explicit ReplayPlayer(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}

    bool done() const { return next_ >= frames_.size(); }
    /// The time step of the frame about to run.
    double nextDt() const { return done() ? 0 : frames_[next_].dt; }
    size_t frameCount() const { return frames_.size(); }

    void OnInput(World& world) override;

  private:
    std::vector<ReplayFrame> frames_;
    size_t next_ = 0;
};

}  // namespace furrow
