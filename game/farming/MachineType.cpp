#include "game/farming/MachineType.h"

#include "platform/core/GameObject.h"

namespace furrow {

furrow::machineType MachineType::KindOf(const GameObject& object) {
    const MachineType* m = object.GetComponentInParent<MachineType>();
    return m ? m->machineType : machineType::grassCutter;
}

}  // namespace furrow
