#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace furrow {

/// Shows the way to the work after a hitch: once the tractor has a field tool hitched and is
/// driving again, the direction arrow over it is shown and kept on the filling station the tool
/// still needs, else on the nearest unworked cell of the level's fields. The first cell the tool
/// meets hides the arrow as always; it comes back when the tractor is far from any work left.
class WorkArrow : public Component {
  public:
    /// Metres from the nearest unworked cell beyond which a hidden arrow shows again.
    float farFromWork = 20;

    void Update() override;

  private:
    ObjectRef guidedTool_;
};

}  // namespace furrow
