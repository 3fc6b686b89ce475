#include "platform/window/FramePacer.h"

namespace furrow {

void FramePacer::SetRate(double framesPerSecond) {
    period_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0;
    started_ = false;
}

double FramePacer::Wait(double now) {
    if (period_ <= 0) return 0;
    const double wait = started_ ? due_ - now : 0;
    started_ = true;
    if (wait < period_ / 8) {
        // On time, late, or paced by the display: no waiting and no debt to catch up on.
        due_ = now + period_;
        return 0;
    }
    // Held: the next frame is due a period after this one was, however long the sleep
    // overran, so the rate holds on average.
    due_ += period_;
    if (wait > period_) {  // the clock went back: start again from now
        due_ = now + period_;
        return 0;
    }
    return wait;
}

}  // namespace furrow
