#pragma once
#include "game/gameplay/LevelData.h"

namespace furrow {

class FreeModeController;
class GameObject;
class World;

/// Level objects built from the level files. Each is hidden and carries its mode's definition;
/// children are laid out so the definition's lists and the route triggers find their objects.

/// "checkPointLevels.<index>": start pose and the checkpoint gates (only the first shown).
GameObject* BuildCheckpointLevel(World& world, int index, const CheckpointLevelData& data);
/// "storyModeLevels.<index>": start pose, route points, crop field and the intro camera path.
GameObject* BuildFarmingLevel(World& world, int index, const FarmingLevelData& data);
/// "transportModeLevels.<index>": start pose, pickup zone with its cargo, route and intro path.
GameObject* BuildTransportLevel(World& world, int index, const TransportLevelData& data);
/// The free-mode area "FreeMode" under `parent`: start points and the two farms' crop cells.
FreeModeController* BuildFreeModeArea(World& world, GameObject* parent, const FreeModeData& data);

}  // namespace furrow
