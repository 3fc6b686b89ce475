#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

/// One thing drawn over the minimap picture, placed in world space.
struct MinimapMark {
    enum class Shape {
        Square,  // a patch of ground `size` metres across, turned by `yawDeg`
        Dot,     // a round marker of fixed screen size
        Bar,     // a line `size` metres long across `yawDeg`, like a gate seen from above
    };
    Shape shape = Shape::Square;
    Vec3 position;
    float size = 3;
    float yawDeg = 0;
    Color color = Color::White();
    /// Drawn on the rim, toward where it lies, while it is off the map: a place to head for.
    bool pinToRim = false;
};

/// Marks the minimap on the same object draws over its picture: squares under the route line,
/// dots and bars over it. Whoever knows what matters fills the list.
class MinimapMarks : public Component {
  public:
    std::vector<MinimapMark> marks;
};

}  // namespace furrow
