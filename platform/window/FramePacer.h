#pragma once

namespace furrow {

/// Holds frames that run in real time to a rate (the display's), where the swap does not wait
/// for the screen by itself (no vsync, a virtual display, some drivers), so a menu does not burn
/// every core drawing frames nobody sees. Frames the display already paces are never held: a
/// frame due within an eighth of a period is let go, and the schedule starts again from it.
class FramePacer {
  public:
    /// `framesPerSecond` <= 0: no cap.
    explicit FramePacer(double framesPerSecond = 0) { SetRate(framesPerSecond); }
    void SetRate(double framesPerSecond);
    double rate() const { return period_ > 0 ? 1.0 / period_ : 0; }

    /// Called as a frame is about to start at `now` (seconds): how long to wait first.
    double Wait(double now);

  private:
    double period_ = 0;
    double due_ = 0;  // when the next frame may start
    bool started_ = false;
};

}  // namespace furrow
