#pragma once
#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

/// A panel: a box in its colour with rounded corners (none in a corner of the window, so a
/// full-screen dim stays square), lifted off the game by a soft shadow when it is opaque.
class PanelPainter : public WidgetPainter {
  public:
    void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const override;
};

}  // namespace furrow
