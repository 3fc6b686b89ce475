#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/LevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a farming (story) level: its route, objectives, time, rewards and crops.
/// Its object is inactive until the gameplay controller shows it; showing it publishes it.
class LevelController : public LevelDefinition<LevelController> {
  public:
    std::vector<std::string> objectiveText;
    /// Route points in the order they are to be reached; all hidden in the scene data.
    std::vector<GameObject*> wayPoints;
    int32_t currentWayPoint = 0;
    /// Set to 0 when the level is shown.
    int32_t currentObjective = 0;
    float levelTime = 0;  // seconds; a float here, whole seconds in the other modes
    /// Where the tractor starts (its position and rotation).
    GameObject* startPos = nullptr;
    /// Child index of the crop look shown on every crop cell at the start.
    int32_t cropNumber = 0;
    int32_t totalCropsCut = 0;
    int32_t levelReward = 0;  // coins
    /// Time bonus in coins, drawn anew (50 to 99) every time the level starts.
    int32_t timeReward = 0;
    std::vector<GameObject*> crops;

    /// Publishes the level and starts its objectives from the first.
    void Awake() override;
    void Start() override;
};

}  // namespace furrow
