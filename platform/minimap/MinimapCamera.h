#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// The top-down view the minimap shows, carried by a vehicle: it looks straight down on its
/// object from `height` metres above, showing `viewSize` metres from the centre to the top edge.
class MinimapCamera : public Component {
  public:
    float height = 120;
    float viewSize = 60;
    /// Turn the map with the vehicle's heading (else north stays up).
    bool rotateWithTarget = true;
};

}  // namespace furrow
