#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace furrow {

class MinimapMarks;

/// Fills the minimap's marks each frame from the running level: every cell of its fields in one
/// colour while it waits for work and another once worked, the filling station, harvest point or
/// pickup still to reach (held on the rim while it is off the map), and the gate into the field.
class MinimapGuide : public Component {
  public:
    MinimapMarks* marks = nullptr;
    Color unworkedColor = Color::Hex(0xFFB21E);
    Color workedColor = Color::Hex(0x5B3A24);
    Color placeColor = Color::Hex(0x25C6E8);
    Color gateColor = Color::White();

    void Update() override;
};

}  // namespace furrow
