#pragma once
// The attention animations scene data puts on menu buttons: the n-th TweenAnimation of a button.
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenAnimation.h"

namespace furrow::menu::anim {

/// The `index`-th TweenAnimation on `button`, or null.
inline TweenAnimation* Nth(GameObject& button, size_t index) {
    size_t seen = 0;
    for (const auto& c : button.components())
        if (auto* a = dynamic_cast<TweenAnimation*>(c.get()); a && seen++ == index) return a;
    return nullptr;
}

/// Switches the animation on and plays it, or switches it off and pauses it.
inline void Switch(GameObject& button, size_t index, bool on) {
    TweenAnimation* a = Nth(button, index);
    if (!a) return;
    a->SetEnabled(on);
    if (on)
        a->Play();
    else
        a->Pause();
}

}  // namespace furrow::menu::anim
