#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace furrow {

/// Frame times over the last second or so, for the frame-time overlay: the mean (as frames per
/// second and milliseconds) and the slowest frame, which is where stutter shows.
class FrameTimeStats {
  public:
    static constexpr size_t kFrames = 60;

    /// Adds one frame of `seconds` (negative or zero frames are ignored).
    void Add(double seconds);
    size_t count() const { return count_; }
    /// Mean frame time in milliseconds over the kept frames (0 before the first).
    double meanMs() const;
    double worstMs() const;
    /// Frames per second from the mean frame time (0 before the first frame).
    double fps() const;
    /// The overlay's line, e.g. "60 fps  16.7 ms (max 18.2)  draws 143".
    std::string Line(int drawCalls) const;

  private:
    std::array<double, kFrames> seconds_{};
    size_t next_ = 0, count_ = 0;
};

}  // namespace furrow
