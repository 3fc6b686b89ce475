#pragma once
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"

namespace furrow {

class FreeModeController;
class GameObject;
class World;

/// Level objects built from the level files. Each is hidden and carries its mode's definition;
/// children are laid out so the definition's lists and the route triggers find their objects.

/// The cells of a field "fields.<index>" under `parent`, appended to `cells` and named after
/// `listName`: layer 10, child 0 the ground, children 1 and 2 the two crop looks of `job`
/// (hidden; `shownLook` 1 or 2 shows one of them from the start). The field counts its worked
/// cells in a label that scripts read ("62/100") and nothing draws.
GameObject* BuildField(World& world, GameObject* parent, int index, const FieldData& f,
                       machineType job, const std::string& listName,
                       std::vector<GameObject*>& cells, int shownLook);

/// "checkPointLevels.<index>": start pose and the checkpoint gates (only the first shown).
GameObject* BuildCheckpointLevel(World& world, int index, const CheckpointLevelData& data);
/// "storyModeLevels.<index>": start pose, route points, crop field and the intro camera path.
GameObject* BuildFarmingLevel(World& world, int index, const FarmingLevelData& data);
/// "transportModeLevels.<index>": start pose, pickup zone with its cargo, route and intro path.
GameObject* BuildTransportLevel(World& world, int index, const TransportLevelData& data);
/// The free-mode area "FreeMode" under `parent`: start points and the two farms' crop cells.
FreeModeController* BuildFreeModeArea(World& world, GameObject* parent, const FreeModeData& data);

}  // namespace furrow
