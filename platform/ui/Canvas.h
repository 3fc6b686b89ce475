#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// The root of a screen of UI. Layout is written for a reference resolution (1920x1080) and
/// scaled to the window: the scale factor blends, in log space, between fitting the width
/// (`match` 0) and fitting the height (`match` 1), so a 1280x720 window shows exactly the
/// reference layout at two thirds of its size and a wider window keeps the same heights and
/// gets more room at the sides. Widgets outside any canvas use the default settings.
class Canvas : public Component {
  public:
    float referenceWidth = 1920;
    float referenceHeight = 1080;
    /// 0: scale by width, 1: scale by height (the default for a landscape game).
    float match = 1;
    /// Scale so the whole reference canvas fits the window (by its smaller side), ignoring
    /// `match`: nothing anchored inside the reference layout is ever cut off, in a narrow or
    /// portrait window as much as in a wide one.
    bool fitInside = false;
    /// With `fitInside`: how many reference pixels across the layout needs at the least (0: the
    /// whole reference width). A layout whose widest row is narrower than the reference keeps a
    /// readable size in a narrow window instead of shrinking to fit all 1920 across.
    float fitInsideWidth = 0;
    /// Never larger than fitting the reference height: a blend that favours the width (`match`
    /// under 1) then still keeps the bottom of the layout on a window wider than the reference.
    bool capAtHeight = false;
    /// The player's UI scale grows the canvas only as far as the widgets shown apart at its own
    /// scale stay apart (the driving controls of a narrow window do not grow over each other),
    /// as well as inside the window.
    bool keepApart = false;
    /// Canvases with a higher order are drawn above (and hit before) lower ones; equal orders
    /// keep scene order.
    int sortOrder = 0;

    /// Screen pixels per reference pixel for a window of this size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    /// The same for the default settings (widgets outside any canvas).
    static float DefaultScaleFactor(float screenWidth, float screenHeight);

    /// The player's UI scale, 0.75-1.5 (1: as laid out). Every canvas grows or shrinks by it
    /// around its anchors, as far as its shown widgets stay inside the window (UiLayout).
    static void SetUserScale(float scale);
    static float UserScale();
    static constexpr float kMinUserScale = 0.75f;
    static constexpr float kMaxUserScale = 1.5f;
};

}  // namespace furrow
