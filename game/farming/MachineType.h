#pragma once
#include "game/farming/MachineKind.h"
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Names a machine's kind and how the follow camera frames it. On the root object of every piece
/// of equipment and on the harvester; all values are scene data.
class MachineType : public Component {
  public:
    furrow::machineType machineType = furrow::machineType::grassCutter;
    /// Follow-camera distance and height while this machine is hitched (or driven), metres.
    float cameraDistance = 9;
    float cameraHeight = 4;
    /// Marker shown while the machine waits to be hitched; hidden on contact.
    GameObject* highlighter = nullptr;
    /// Where the tractor is snapped (position and rotation) when it hitches this machine.
    GameObject* tractorPosition = nullptr;

    /// The kind of the nearest MachineType on `object` or its parents; grassCutter without one.
    static furrow::machineType KindOf(const GameObject& object);
};

}  // namespace furrow
