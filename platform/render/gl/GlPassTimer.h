#pragma once
#include <string>
#include <utility>
#include <vector>

namespace furrow {

/// Times the passes of a frame for benchmarks: each Mark waits for the GL to finish what was
/// asked so far and books the time since the previous mark to the pass named. Waiting makes
/// the frame slower (nothing overlaps), so it is off unless asked for.
class GlPassTimer {
  public:
    void SetOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    /// Starts a frame's timing (the next Mark books from here).
    void Begin();
    void Mark(const char* pass);
    /// Milliseconds per frame of each pass, in the order the passes were first seen.
    std::vector<std::pair<std::string, double>> Averages() const;
    /// The milliseconds of each pass in the frame timed last (a pass marked twice is summed).
    const std::vector<std::pair<std::string, double>>& LastFrame() const { return lastFrame_; }

  private:
    struct Pass {
        std::string name;
        double ms = 0;
        long count = 0;
    };
    bool on_ = false;
    double last_ = 0;
    long frames_ = 0;
    std::vector<Pass> passes_;
    std::vector<std::pair<std::string, double>> lastFrame_;
};

}  // namespace furrow
