/*
 * Turns presses, releases and moves into per-frame state: edges and movement build up until
 * BeginFrame clears them, while held buttons and position carry over.
 */
#include "platform/input/Pointer.h"

namespace furrow {

Pointer& Pointer::Current() {
    static Pointer pointer;
    return pointer;
}

bool Pointer::GetButton(int b) const { return b >= 0 && b < kButtons && held_[b]; }
bool Pointer::GetButtonDown(int b) const { return b >= 0 && b < kButtons && down_[b]; }
bool Pointer::GetButtonUp(int b) const { return b >= 0 && b < kButtons && up_[b]; }

// In a 960-pixel-wide window, 10 pixels give 10 * 0.1 * 2 = 2. Widths of 1 or less count as 1,
// which avoids dividing by zero.
float Pointer::AxisX() const { return dx_ * 0.1f * (1920.0f / (width_ > 1 ? width_ : 1.0f)); }

void Pointer::SetWindowSize(float w, float h) {
    width_ = w;
    height_ = h;
}

void Pointer::BeginFrame() {
    for (int i = 0; i < kButtons; ++i) down_[i] = up_[i] = false;
    dx_ = dy_ = wheel_ = 0;
}

void Pointer::MoveTo(float x, float y) {
    // Adds up several moves in one frame; needs the old position, so it precedes the update.
    dx_ += x - x_;
    dy_ += y - y_;
    x_ = x;
    y_ = y;
}

void Pointer::Press(int b) {
    if (b < 0 || b >= kButtons || held_[b]) return;
    held_[b] = true;
    down_[b] = true;
}

void Pointer::Release(int b) {
    if (b < 0 || b >= kButtons || !held_[b]) return;
    held_[b] = false;
    up_[b] = true;
}

void Pointer::Reset() {
    // The window keeps its size; only the pointer's own state goes.
    const float w = width_, h = height_;
    *this = Pointer();
    width_ = w;
    height_ = h;
    x_ = w * 0.5f;
    y_ = h * 0.5f;
}

}  // namespace furrow
