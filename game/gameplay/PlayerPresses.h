#pragma once

namespace furrow {

/// What the player pressed this frame, as the gameplay scene reads it: the pause keys (Escape,
/// and the keys bound to pause: P and the gamepad's Start by default), and "any key, click or tap"
/// that skips or closes something. The pause keys always pause and never count as that any key; nor
/// do the window's own keys (F3, F11).
class PlayerPresses {
  public:
    static bool PauseWentDown();
    static bool SkipWentDown();
};

}  // namespace furrow
