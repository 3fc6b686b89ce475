/*
 * Keeps the newest frame times in a ring of kFrames entries and works the mean, the worst and the
 * printed line out of it afresh on each call.
 */
#include "platform/window/FrameTimeStats.h"

#include <algorithm>
#include <cstdio>

namespace furrow {

void FrameTimeStats::Add(double seconds) {
    // Negated so that a NaN is dropped as well; one kept in the ring would spoil each mean until
    // it was overwritten.
    if (!(seconds > 0)) return;
    seconds_[next_] = seconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

double FrameTimeStats::meanMs() const {
    if (count_ == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count_; ++i) sum += seconds_[i];
    return sum / double(count_) * 1000.0;
}

double FrameTimeStats::worstMs() const {
    double worst = 0;
    for (size_t i = 0; i < count_; ++i) worst = std::max(worst, seconds_[i]);
    return worst * 1000.0;
}

double FrameTimeStats::fps() const {
    const double ms = meanMs();
    return ms > 0 ? 1000.0 / ms : 0;
}

std::string FrameTimeStats::Line(int drawCalls) const {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (max %.1f)  draws %d", fps(), meanMs(),
                  worstMs(), drawCalls);
    return text;
}

}  // namespace furrow
