#pragma once

namespace furrow {

/// Accelerate as a switch instead of a held key, for players who cannot hold a key down: a press
/// starts driving ahead and keeps it up, the next press stops; reverse or brake stop it too.
class AccelerateSwitch {
  public:
    /// Whether accelerate is a switch (set from the player's options); off, it is a held key.
    static void SetToggles(bool toggles);
    static bool Toggles();

    /// The accelerate state this frame for the key's held state and whether reverse or brake
    /// is held. With the switch off it is the key itself.
    bool Update(bool accelerateHeld, bool stopHeld);
    /// Lets go (the tractor changed hands, the window lost focus).
    void Release() { on_ = false; }
    bool on() const { return on_; }

  private:
    bool wasHeld_ = false;
    bool on_ = false;
};

}  // namespace furrow
