#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "platform/core/EngineSystem.h"

namespace furrow {

/// Writes a replay while the game runs (--record): the start record at once, then a line per
/// frame at its end, each handed to the system as it is made, so a crash still leaves the run up
/// to its last frame. A recording with a hole is worth nothing: at the first write the system
/// refuses (a full disk, a file that takes no writing) the recorder stops and asks the game to
/// quit, and ok() is false from then on.
class ReplayRecorder : public EngineSystem {
  public:
    /// Opens `file` and writes the start record; ok() is false (with error()) when that fails.
    ReplayRecorder(const std::string& file, const ReplayStart& start);
    ~ReplayRecorder() override;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int64_t framesWritten() const { return frames_; }

    void OnPhysicsStep(World& world, float dt) override;
    void OnFrameEnd(World& world) override;

  private:
    /// Writes and flushes one line; false, with error_ set, when the system refuses it.
    bool WriteLine(const std::string& line);

    std::string file_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_;
    bool ok_ = false;
    std::string error_;
    int64_t frames_ = 0;
    int64_t inputFrame_ = -1;  // the frame whose first physics step read `input_`
    DrivingInput input_;
    std::vector<std::string> presses_;
    std::vector<std::string> servicePresses_;
};

}  // namespace furrow
