#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/minimap/MinimapMarks.h"

namespace furrow {

/// Fills the minimap's marks from the running level, in every frame the map is drawn while this
/// is on: every cell of its fields in one colour while it waits for work and another once
/// worked, the filling station, harvest point or pickup still to reach (held on the rim while it
/// is off the map), and the gate into the field.
class MinimapGuide : public Component {
  public:
    MinimapMarks* marks = nullptr;
    Color unworkedColor = Color::Hex(0xFFB21E);
    Color workedColor = Color::Hex(0x5B3A24);
    Color placeColor = Color::Hex(0x25C6E8);
    Color gateColor = Color::White();

    void Start() override { OnEnable(); }  // the marks may be set after the guide is shown
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fill(std::vector<MinimapMark>& out) const;
};

}  // namespace furrow
