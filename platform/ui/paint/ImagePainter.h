#pragma once
#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

/// An image: its picture with rounded corners (kept to its own shape when asked), cut off at
/// its fill amount from the left; without a picture, a plain box in the image's colour.
class ImagePainter : public WidgetPainter {
  public:
    void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const override;
    /// An image with a picture needs the picture's texture.
    bool AtlasOnly(const UiElement& e) const override;
};

}  // namespace furrow
