#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace furrow {

/// One thing drawn over the minimap picture, placed in world space.
struct MinimapMark {
    enum class Shape {
        Square,     // a patch of ground `size` metres across, turned by `yawDeg`
        Dot,        // a round marker of fixed screen size
        Bar,        // a line `size` metres long across `yawDeg`, like a gate seen from above
        Footprint,  // a box `size` metres wide and `length` long along `yawDeg`: a vehicle
    };
    Shape shape = Shape::Square;
    Vec3 position;
    float size = 3;
    float yawDeg = 0;
    Color color = Color::White();
    /// Drawn on the rim, toward where it lies, while it is off the map: a place to head for.
    bool pinToRim = false;
    /// A footprint's length in metres.
    float length = 0;
};

/// Marks the minimap on the same object draws over its picture: squares and footprints under the
/// route line, dots and bars over it. Whoever knows what matters gives the filler; the list is
/// filled when it is read, at most once a frame, so a game that draws no map (headless) never pays
/// for it.
class MinimapMarks : public Component {
  public:
    using Filler = std::function<void(std::vector<MinimapMark>& out)>;

    /// Fills the list from now on; null keeps the last list as it stands.
    void SetFiller(Filler filler) {
        filler_ = std::move(filler);
        filledFrame_ = -1;
    }
    /// The marks of this frame.
    const std::vector<MinimapMark>& marks() {
        if (filler_ && filledFrame_ != world().clock().frameCount()) {
            filledFrame_ = world().clock().frameCount();
            marks_.clear();
            filler_(marks_);
        }
        return marks_;
    }

  private:
    Filler filler_;
    int64_t filledFrame_ = -1;
    std::vector<MinimapMark> marks_;
};

}  // namespace furrow
