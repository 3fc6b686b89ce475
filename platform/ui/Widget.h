#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class UiRect;

/// Base of every drawn UI element. Widgets are drawn in scene order (parents before children,
/// earlier siblings first), canvas by canvas (see Canvas::sortOrder); later widgets lie on top.
class Widget : public Component {
  public:
    Color color = Color::White();
    /// Whether a pointer press on this widget stops here (buttons, sliders, panels) or passes
    /// through to what lies below (labels).
    bool raycastTarget = true;

    /// The layout of this widget's object, or null when it fills its parent.
    UiRect* rect() const;
};

}  // namespace furrow
