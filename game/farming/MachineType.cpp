/*
 * Finds a machine's kind by searching from one of its parts up to the nearest MachineType.
 */
#include "game/farming/MachineType.h"

#include "platform/core/GameObject.h"

namespace furrow {

furrow::machineType MachineType::KindOf(const GameObject& object) {
    const MachineType* owner = object.GetComponentInParent<MachineType>();
    return owner ? owner->machineType : machineType::grassCutter;
}

}  // namespace furrow
