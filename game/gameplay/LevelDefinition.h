#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// What the four level definitions share: each class's static `instance` is the definition of
/// the level being played. Level objects are hidden in the scene data; showing one runs Awake,
/// which publishes its definition, and destroying it (leaving the scene) withdraws it, so a
/// definition of an earlier run never counts as live.
template <class Definition>
class LevelDefinition : public Component {
  public:
    /// The level of this kind being played, or null.
    static inline Definition* instance = nullptr;

    void Awake() override { instance = static_cast<Definition*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace furrow
