#pragma once
#include "platform/core/Math.h"

namespace furrow {

/// The mouse or the first finger on a touch screen. The window backend feeds it once per frame
/// (BeginFrame, then the events); tests and scripts may feed it the same way. Positions are
/// window pixels from the top-left corner.
class Pointer {
  public:
    static constexpr int kButtons = 3;  // 0 primary, 1 secondary, 2 middle

    static Pointer& Current();

    /// Held this frame.
    bool GetButton(int button) const;
    /// Went down / up during this frame.
    bool GetButtonDown(int button) const;
    bool GetButtonUp(int button) const;
    float x() const { return x_; }
    float y() const { return y_; }
    /// Pixels moved this frame (right and down positive).
    float deltaX() const { return dx_; }
    float deltaY() const { return dy_; }
    /// The "Mouse X" axis: horizontal movement this frame, scaled like a mouse axis (0.1 per
    /// pixel at a 1920-pixel-wide reference window, so the feel does not change with the size).
    float AxisX() const;
    /// Mouse-wheel notches turned this frame: positive away from the player (scrolls up).
    float wheel() const { return wheel_; }
    bool isTouch() const { return touch_; }
    /// True while the current press belongs to a UI widget (world drags ignore it then).
    bool overUi() const { return overUi_; }
    void SetOverUi(bool over) { overUi_ = over; }

    /// Window size in pixels the positions refer to.
    void SetWindowSize(float width, float height);
    float windowWidth() const { return width_; }
    float windowHeight() const { return height_; }

    // Feeding (backend, tests).
    /// Ends the previous frame's edges and movement.
    void BeginFrame();
    void MoveTo(float x, float y);
    void Press(int button);
    void Release(int button);
    void Scroll(float notches) { wheel_ += notches; }
    void SetTouch(bool touch) { touch_ = touch; }
    /// Back to nothing held, centred in the window (whose size is kept).
    void Reset();

  private:
    bool held_[kButtons] = {};
    bool down_[kButtons] = {};
    bool up_[kButtons] = {};
    float x_ = 0, y_ = 0, dx_ = 0, dy_ = 0, wheel_ = 0;
    float width_ = 1920, height_ = 1080;
    bool touch_ = false;
    bool overUi_ = false;
};

}  // namespace furrow
