/*
 * Keeps running tweens in one list and moves each target along its eased path once per update. The
 * public starters read the current value, pack it into a Vec3 and hand it to Add;
 * OnMainThreadQueue then advances the entries through Apply and runs completions. Ending a tween
 * only marks it dead. Entries are erased at the end of the outermost update, so indexes stay valid
 * while callbacks add or kill tweens.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace furrow {

Tweens& Tweens::Of(World& world) { return *world.GetOrAddSystem<Tweens>(); }

TweenId Tweens::Add(Kind kind, GameObject& object, Component* component, Vec3 from, Vec3 to,
                    float seconds, Ease ease, std::function<void()> onComplete) {
    Tween t;
    t.id = next_++;
    t.kind = kind;
    t.target = ObjectRef(&object);
    t.component = component;
    t.from = from;
    t.to = to;
    // A negative time becomes 0, which counts as finished at the first update, so the progress
    // division is never reached with a zero duration.
    t.duration = std::max(0.0f, seconds);
    t.ease = ease;
    t.onComplete = std::move(onComplete);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

TweenId Tweens::SliderValue(Slider& slider, float to, float seconds, Ease ease,
                            std::function<void()> onComplete) {
    // A single number travels in x; Apply reads only x back for this kind.
    return Add(Kind::SliderValue, slider.gameObject(), &slider, {slider.value(), 0, 0}, {to, 0, 0},
               seconds, ease, std::move(onComplete));
}

TweenId Tweens::LocalPosition(Transform& transform, const Vec3& to, float seconds, Ease ease,
                              std::function<void()> onComplete) {
    return Add(Kind::LocalPosition, transform.gameObject(), nullptr, transform.localPosition(), to,
               seconds, ease, std::move(onComplete));
}

TweenId Tweens::LocalScale(Transform& transform, const Vec3& to, float seconds, Ease ease,
                           std::function<void()> onComplete) {
    return Add(Kind::LocalScale, transform.gameObject(), nullptr, transform.localScale(), to,
               seconds, ease, std::move(onComplete));
}

TweenId Tweens::AnchoredPosition(UiRect& rect, const UiVec2& to, float seconds, Ease ease,
                                 std::function<void()> onComplete) {
    Vec3 from{rect.anchoredPosition.x, rect.anchoredPosition.y, 0};
    return Add(Kind::AnchoredPosition, rect.gameObject(), &rect, from, {to.x, to.y, 0}, seconds,
               ease, std::move(onComplete));
}

void Tweens::Apply(Tween& t, float progress) {
    GameObject* o = t.target.get();
    // This check must come before the switch, since `component` is a raw pointer that says nothing
    // about whether its object still exists.
    if (!o) return;
    Vec3 v = Lerp(t.from, t.to, ApplyEase(t.ease, progress));
    switch (t.kind) {
        case Kind::SliderValue:
            static_cast<Slider*>(t.component)->SetValue(v.x);
            break;
        case Kind::LocalPosition:
            o->transform().SetLocalPosition(v);
            break;
        case Kind::LocalScale:
            o->transform().SetLocalScale(v);
            break;
        case Kind::AnchoredPosition:
            static_cast<UiRect*>(t.component)->anchoredPosition = {v.x, v.y};
            break;
    }
}

void Tweens::Kill(TweenId id, bool complete) {
    for (auto& t : tweens_) {
        if (t.id != id || t.dead) continue;
        // Marked before the completion runs, so a completion that kills the same id finds nothing
        // to do and cannot run twice.
        t.dead = true;
        if (complete && t.target) {
            Apply(t, 1);
            // Moved into a local first, because the completion may add tweens and so reallocate
            // the list that holds it. The return below leaves the loop before its iterators are
            // used again.
            if (auto done = std::move(t.onComplete)) done();
        }
        return;
    }
}

void Tweens::KillAll(const GameObject& object) {
    for (auto& t : tweens_)
        if (t.target.get() == &object) t.dead = true;
}

bool Tweens::IsRunning(TweenId id) const {
    // Dead entries can linger until the next sweep, so finding the id alone does not prove that
    // the tween runs.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == id && !t.dead && t.target; });
}

size_t Tweens::runningCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const Tween& t) { return !t.dead && t.target; }));
}

void Tweens::OnMainThreadQueue(World& world) {
    const float dt = world.clock().deltaTime();
    // Completions may start new tweens (appended, first advanced next frame) or kill others, so
    // walk by index up to the count at the start.
    const size_t count = tweens_.size();
    ++updating_;
    for (size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) continue;
        if (!t.target) {  // its object is gone: end without a word
            t.dead = true;
            continue;
        }
        t.elapsed += dt;
        // Frame times add up with rounding: a 1 s tween must end on the 60th frame of 1/60 s.
        const bool finished = t.elapsed + 1e-5 >= t.duration;
        Apply(t, finished ? 1.0f : float(t.elapsed / t.duration));
        if (!finished) continue;
        // Looked up again by index, as a reference taken earlier would dangle if a setter called
        // by Apply had added a tween.
        tweens_[i].dead = true;
        std::function<void()> done = std::move(tweens_[i].onComplete);
        if (done) done();  // may grow tweens_: do not touch `t` after this
    }
    --updating_;
    // A nested update must not erase, or the outer loop's index and count would no longer fit the
    // list.
    if (updating_ == 0) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace furrow
