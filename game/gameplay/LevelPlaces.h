#pragma once
// Where the running level wants the player next, as the arrow and the minimap show it: the cells
// of its fields (worked or not), the filling station or pickup still to reach, the field gate.
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

class CropField;
class GameObject;

namespace places {

/// The crop fields of the running farming level, or of free mode; none in other modes.
std::vector<CropField*> Fields();
/// The crop cells (layer 10) of a field.
std::vector<GameObject*> CellsOf(const CropField& field);
/// A cell that no machine has to work any more: taken away, or switched off when worked.
bool IsWorked(const GameObject& cell);
/// The unworked cell of the level's fields nearest to `from` (on the ground), or null.
GameObject* NearestUnworkedCell(const Vec3& from);
/// Farming: a filling station that has not filled its machine yet, or null.
GameObject* StationToReach();
/// Farming, the harvest: the parking, unloading or finish point that is live now, or null.
GameObject* HarvestPointToReach();
/// Transport: the pickup zone while the cargo still waits there, or null.
GameObject* PickupToReach();
/// Farming: the route point that is also the work place, the gate into the field; or null.
GameObject* FieldGate();

}  // namespace places
}  // namespace furrow
