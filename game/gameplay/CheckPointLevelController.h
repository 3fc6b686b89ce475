#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// The definition of a checkpoint level: start, time, rewards and the chain of checkpoints,
/// whose last entry is the finish point. Only entry 0 is shown in the scene data.
class CheckPointLevelController : public Component {
public:
    /// The checkpoint level being played, or null.
    static inline CheckPointLevelController* instance = nullptr;

    GameObject* startPos = nullptr;
    int32_t levelTime = 0;    // seconds
    int32_t levelReward = 0;  // coins
    int32_t timeReward = 0;   // coins
    int32_t currentCheckPoint = 0;
    std::vector<GameObject*> checkPoints;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace furrow
