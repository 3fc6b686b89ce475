#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class World;
class Slider;
class Transform;
class UiRect;

using TweenId = uint64_t;

/// Tweens: a value moved from where it is to a target over a duration, in game time (they stand
/// still while the time scale is 0), with an ease and a completion callback that runs once.
///
/// Tweens advance once per frame, in the world's main-thread-queue phase (after Update and the
/// delayed calls, before routines and drawing). The start value is read when the tween is made.
/// A tween whose object has been destroyed ends silently (no completion); so does one that is
/// killed. Several tweens of the same value may run at once; the one made last wins each frame.
///
///     Tweens::Of(world()).SliderValue(*loadingSlider, 1, 5, Ease::Linear,
///                                     [this] { isDelay_Com = true; });
class Tweens : public EngineSystem {
  public:
    explicit Tweens(World&) {}
    /// The world's tween system (added on first use).
    static Tweens& Of(World& world);

    /// `seconds` of game time; 0 finishes at the next tween update.
    TweenId SliderValue(Slider& slider, float to, float seconds, Ease ease = Ease::Linear,
                        std::function<void()> onComplete = {});
    TweenId LocalPosition(Transform& transform, const Vec3& to, float seconds,
                          Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    TweenId LocalScale(Transform& transform, const Vec3& to, float seconds,
                       Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    TweenId AnchoredPosition(UiRect& rect, const UiVec2& to, float seconds,
                             Ease ease = Ease::Linear, std::function<void()> onComplete = {});

    /// Stops a tween where it is; with `complete`, jumps it to its end and runs its completion.
    void Kill(TweenId id, bool complete = false);
    /// Stops every tween of an object (no completions).
    void KillAll(const GameObject& object);
    bool IsRunning(TweenId id) const;
    size_t runningCount() const;

    void OnMainThreadQueue(World& world) override;

  private:
    enum class Kind { SliderValue, LocalPosition, LocalScale, AnchoredPosition };
    struct Tween {
        TweenId id;
        Kind kind;
        ObjectRef target;
        Component* component;  // the Slider or UiRect; null for transforms
        Vec3 from, to;
        float duration;
        double elapsed = 0;
        Ease ease;
        std::function<void()> onComplete;
        bool dead = false;
    };
    TweenId Add(Kind kind, GameObject& object, Component* component, Vec3 from, Vec3 to,
                float seconds, Ease ease, std::function<void()> onComplete);
    void Apply(Tween& t, float progress);

    std::vector<Tween> tweens_;
    TweenId next_ = 1;
    int updating_ = 0;
};

}  // namespace furrow
