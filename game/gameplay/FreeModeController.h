#pragma once
#include <cstdint>
#include <vector>

#include "game/gameplay/LevelDefinition.h"

namespace furrow {

class GameObject;

/// The free-mode area: its possible start points and the crop cells of its two farms.
class FreeModeController : public LevelDefinition<FreeModeController> {
  public:
    /// Start points; one is picked at random each time the level starts.
    std::vector<GameObject*> startPos;
    std::vector<GameObject*> crops1;
    int32_t totalCropsCut1 = 0;
    std::vector<GameObject*> crops2;
    int32_t totalCropsCut2 = 0;
};

}  // namespace furrow
