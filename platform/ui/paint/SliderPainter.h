#pragma once
#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

/// A slider: a rounded bar filled up to its value with a gloss on the fill and, if it has one,
/// a round handle at the fill's end; or, shaped as a wheel, a steering wheel turned to its
/// angle (a rim, three spokes and a hub, and a mark at the top of the rim in the fill colour).
class SliderPainter : public WidgetPainter {
  public:
    void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const override;
};

}  // namespace furrow
