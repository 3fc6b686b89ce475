#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "platform/core/EngineSystem.h"

namespace furrow {

/// Writes a replay while the game runs (--record): the start record at once, then a line per
/// frame at its end, flushed every second so a crash still leaves the run up to it.
class ReplayRecorder : public EngineSystem {
  public:
    /// Opens `file` for writing; ok() is false (with error()) when it cannot be written.
    ReplayRecorder(const std::string& file, const ReplayStart& start);
    ~ReplayRecorder() override;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int64_t framesWritten() const { return frames_; }

    void OnPhysicsStep(World& world, float dt) override;
    void OnFrameEnd(World& world) override;

  private:
    std::ofstream out_;
    bool ok_ = false;
    std::string error_;
    int64_t frames_ = 0;
    int64_t inputFrame_ = -1;  // the frame whose first physics step read `input_`
    DrivingInput input_;
    std::vector<std::string> presses_;
    std::vector<std::string> servicePresses_;
};

}  // namespace furrow
