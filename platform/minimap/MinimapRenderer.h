#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace furrow {

class MinimapCamera;

/// The minimap on the HUD: draws what one MinimapCamera sees inside this object's UI rectangle
/// (round, with a border), together with the route of a MinimapRoutes on the same object.
class MinimapRenderer : public Component {
  public:
    Color borderColor = Color::White();
    float borderWidth = 6;

    /// Shows what `camera` sees; null shows nothing.
    void SetCamera(MinimapCamera* camera);
    /// The camera shown, or null (also once its object is gone).
    MinimapCamera* camera() const;

  private:
    ObjectRef cameraObject_;
    MinimapCamera* camera_ = nullptr;
};

}  // namespace furrow
