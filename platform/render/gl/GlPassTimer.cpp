/*
 * Keeps two books of the time between successive marks: totals over all timed frames, which
 * Averages divides, and the current frame's list, which Begin empties.
 */
#include "platform/render/gl/GlPassTimer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

namespace furrow {
namespace {
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void GlPassTimer::Begin() {
    if (!on_) return;
    // GL work queued earlier finishes here, so it is not booked to the first pass.
    glFinish();
    last_ = NowMs();
    ++frames_;
    lastFrame_.clear();
}

void GlPassTimer::Mark(const char* pass) {
    // Before the first Begin, last_ holds no start time to measure from.
    if (!on_ || frames_ == 0) return;
    glFinish();
    const double now = NowMs();
    auto it =
        std::find_if(passes_.begin(), passes_.end(), [&](const Pass& p) { return p.name == pass; });
    if (it == passes_.end()) it = passes_.insert(passes_.end(), Pass{pass});
    it->ms += now - last_;
    ++it->count;
    auto mine = std::find_if(lastFrame_.begin(), lastFrame_.end(),
                             [&](const auto& p) { return p.first == pass; });
    if (mine == lastFrame_.end()) mine = lastFrame_.insert(lastFrame_.end(), {pass, 0.0});
    mine->second += now - last_;
    last_ = now;
}

std::vector<std::pair<std::string, double>> GlPassTimer::Averages() const {
    std::vector<std::pair<std::string, double>> out;
    // Divided by frames begun, not by marks: 6 ms in one of 3 frames averages 2.
    for (const Pass& p : passes_)
        out.emplace_back(p.name, frames_ > 0 ? p.ms / double(frames_) : 0.0);
    return out;
}

}  // namespace furrow
