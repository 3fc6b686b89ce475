#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/TimedLevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a transport level: start, time, rewards, objectives, the cargo and the
/// route to deliver it, whose last point is the finish point.
class TransportLevelController : public TimedLevelDefinition<TransportLevelController, int32_t> {
  public:
    std::vector<std::string> objectiveText;
    /// The cargo waiting at the pickup zone; hidden when it is loaded.
    GameObject* objectsToPickup = nullptr;
    /// The cargo shown in the trolley once loaded ("in trolley", as the levels spell it).
    GameObject* objectinTrolly = nullptr;
    std::vector<GameObject*> wayPoints;
    int32_t currentObjective = 0;
    /// Spelled with a small p here and a capital P in LevelController: both are the names the
    /// levels were written with.
    int32_t currentWaypoint = 0;
};

}  // namespace furrow
