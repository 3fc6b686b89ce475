#pragma once
#include <vector>

#include "platform/ui/UiTypes.h"
#include "platform/window/FrameTimeStats.h"

namespace furrow {

class ImGuiLayer;
class World;

/// The frame-time overlay players of PC games know: frames per second, frame time and draw
/// calls near the top-left corner, switched with F3 (off at start). It sits where nothing else
/// is drawn: below whatever the game and the services (an advert banner) show in that corner.
class FrameStatsOverlay {
  public:
    void Toggle() { shown_ = !shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    /// Counts a finished frame (always, so the figures are ready the moment it is shown).
    void AddFrame(double seconds) { stats_.Add(seconds); }
    /// Records the overlay (between the ImGui layer's BeginFrame and EndFrame) when shown, clear
    /// of what `world` shows on the screen.
    void Draw(ImGuiLayer& imgui, float width, float height, int drawCalls,
              const World& world) const;

    /// Where a box of `size` goes: `margin` in from the left edge, as high as it lies clear of
    /// every rectangle of `taken`; the top-left corner when no place down the edge is clear.
    static ScreenRect Place(UiVec2 size, float margin, float height,
                            const std::vector<ScreenRect>& taken);
    /// What is drawn on the screen that the overlay keeps clear of: the widgets of `world`
    /// (not the backdrops that cover most of the screen) and the services' strips.
    static std::vector<ScreenRect> Taken(const World& world, float width, float height);

  private:
    bool shown_ = false;
    FrameTimeStats stats_;
};

}  // namespace furrow
