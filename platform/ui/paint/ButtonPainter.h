#pragma once
#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

/// A chunky button: a dark lip below the face that sinks when pressed, a gloss band on the
/// face's upper half, dimmed when it cannot be pressed, a bright ring while it has the keyboard
/// or gamepad focus, and the picture of an Image on its object inside the face.
class ButtonPainter : public WidgetPainter {
  public:
    void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const override;
    /// A button with a picture on it needs the picture's texture.
    bool AtlasOnly(const UiElement& e) const override;
};

}  // namespace furrow
