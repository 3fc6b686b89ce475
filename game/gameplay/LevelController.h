#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/TimedLevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a farming (story) level: its route, objectives, time, rewards and crops.
/// Its object is inactive until the gameplay controller shows it; showing it publishes it.
/// Its time reward is drawn anew (50 to 99 coins) every time the level starts.
class LevelController : public TimedLevelDefinition<LevelController, float> {
  public:
    std::vector<std::string> objectiveText;
    /// Route points in the order they are to be reached; all hidden in the scene data.
    std::vector<GameObject*> wayPoints;
    int32_t currentWayPoint = 0;
    /// Set to 0 when the level is shown.
    int32_t currentObjective = 0;
    /// Child index of the crop look shown on every crop cell at the start.
    int32_t cropNumber = 0;
    int32_t totalCropsCut = 0;
    std::vector<GameObject*> crops;

    /// Publishes the level and starts its objectives from the first.
    void Awake() override;
    void Start() override;
};

}  // namespace furrow
