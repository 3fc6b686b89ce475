#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

/// Where a widget sits inside its parent's rectangle, in reference pixels (see Canvas).
///
/// Coordinates run from the top-left corner, y downwards. `anchorMin`/`anchorMax` are fractions of
/// the parent's rectangle (0,0 top-left, 1,1 bottom-right): equal anchors pin the widget to one
/// point, different anchors stretch it with the parent. `sizeDelta` is the size added to the
/// anchor box (the plain size when the anchors are equal); `anchoredPosition` moves the pivot from
/// its place in the anchor box; `pivot` is the point of the widget (fractions of its own size)
/// that is placed, and the point its transform's local scale (x, y) scales about.
/// A widget without a UiRect fills its parent's rectangle.
class UiRect : public Component {
  public:
    UiVec2 anchorMin{0.5f, 0.5f};
    UiVec2 anchorMax{0.5f, 0.5f};
    UiVec2 pivot{0.5f, 0.5f};
    UiVec2 anchoredPosition{0, 0};
    UiVec2 sizeDelta{100, 100};

    /// Common anchor presets (pivot follows the anchor point).
    enum class Anchor {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
        Stretch
    };
    /// Pins the widget to a point of its parent (or stretches it) and places it there:
    /// `position` offsets from that point, `size` in reference pixels (for Stretch: margins).
    void Place(Anchor anchor, UiVec2 position, UiVec2 size);

    /// This widget's rectangle inside `parent`, both in the same units, before any scaling.
    ScreenRect Layout(const ScreenRect& parent) const;
};

}  // namespace furrow
