#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace furrow {

/// A looping attention animation that scene data puts on a button (a pulse of its scale, a bob of
/// its position). It runs in game time while the component is enabled and playing; switching it
/// off (SetEnabled(false)) and pausing it leaves the object where the animation was.
class TweenAnimation : public Component {
  public:
    enum class Property { LocalScale, LocalPosition };
    enum class Loop { Yoyo, Restart };

    Property property = Property::LocalScale;
    Vec3 from{1, 1, 1};
    Vec3 to{1.1f, 1.1f, 1.1f};
    /// Seconds of game time from `from` to `to`.
    float duration = 0.6f;
    Ease ease = Ease::InOutQuad;
    Loop loop = Loop::Yoyo;
    bool autoPlay = true;

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    /// Back to the start of the loop (and `from` applied).
    void Rewind();
    bool isPlaying() const { return playing_; }

    void Awake() override { playing_ = autoPlay; }
    void Update() override;

    /// Reduced motion: every attention animation holds still at `from` while it is on (a player
    /// who finds moving things hard to watch).
    static void SetStill(bool still);
    static bool Still();

  private:
    void Apply(float t);
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace furrow
