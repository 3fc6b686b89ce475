#pragma once
#include "platform/window/FrameTimeStats.h"

namespace furrow {

class ImGuiLayer;

/// The frame-time overlay players of PC games know: frames per second, frame time and draw
/// calls in the top-left corner, switched with F3 (off at start).
class FrameStatsOverlay {
  public:
    void Toggle() { shown_ = !shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    /// Counts a finished frame (always, so the figures are ready the moment it is shown).
    void AddFrame(double seconds) { stats_.Add(seconds); }
    /// Records the overlay (between the ImGui layer's BeginFrame and EndFrame) when shown.
    void Draw(ImGuiLayer& imgui, float width, float height, int drawCalls) const;

  private:
    bool shown_ = false;
    FrameTimeStats stats_;
};

}  // namespace furrow
