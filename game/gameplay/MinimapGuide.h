#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/minimap/MinimapMarks.h"

namespace furrow {

class GameObject;

/// Fills the minimap's marks from the running level, in every frame the map is drawn while this
/// is on: every cell of its fields in one colour while it waits for work and another once
/// worked, what moves (the tractor, the trolley, the harvester, a hitched tool) as its footprint
/// in its own paint, the filling station, harvest point or pickup still to reach (held on the rim
/// while it is off the map), and the gate into the field. The map's picture holds only what
/// stands still.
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
    struct Mover {
        GameObject* object;
        Vec3 size;  // of its body's box, in its own axes
        Color color;
    };
    void Fill(std::vector<MinimapMark>& out);
    /// The objects a physics body moves, all of them, kept while the scene tree stays as is.
    const std::vector<Mover>& Movers();

    uint64_t moversStamp_ = 0;
    std::vector<Mover> movers_;
};

}  // namespace furrow
