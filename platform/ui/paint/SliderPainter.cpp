/*
 * Draws a slider either as a bar, with its fill, gloss and optional handle placed from the value,
 * or as a steering wheel turned by the slider's angle. Paint hands the wheel shape to PaintWheel
 * and returns at once; otherwise it builds the bar from back to front. Sizes in both forms come
 * from the element's rectangle and scale.
 */
#include "platform/ui/paint/SliderPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {
namespace {

using paint::Col;
using paint::Lighten;
using paint::V;

// A round wheel turned to the slider's angle: a rim in the slider's colour, three spokes and a
// hub, and a mark at the top of the rim in its fill colour that shows how far it is turned.
void PaintWheel(ImDrawList& dl, const UiShapes& shapes, const Slider& wheel, const ScreenRect& r,
                float scale) {
    const UiVec2 mid = r.center();
    const ImVec2 c = V(mid.x, mid.y);
    const float radius = std::min(r.width, r.height) * 0.5f;
    const float rimWidth = radius * 0.2f;
    // A stroke is centred on its path, so the path runs half a rim inside the edge: radius 50 with
    // a rim of 10 gives 45, covering 40 to 50.
    const float rimMiddle = radius - rimWidth * 0.5f;
    const float turn = wheel.WheelAngleDegrees() * kPi / 180;
    // Screen angles run clockwise from the right; upright is a quarter turn back.
    auto at = [&](float screenRadians, float distance) {
        return V(c.x + std::cos(screenRadians) * distance,
                 c.y + std::sin(screenRadians) * distance);
    };
    // With no turn this points to the top of the screen, and a turn of 90 degrees brings it to the
    // right.
    const float up = -kPi / 2 + turn;
    const Color rim = wheel.color;
    const Color spokeColor = Lighten(rim, 0.25f);
    const int segments = 48;

    shapes.CircleFilled(dl, V(c.x, c.y + 4 * scale), radius, IM_COL32(0, 0, 0, 70), segments);
    dl.AddCircle(c, rimMiddle, Col(rim), segments, rimWidth);
    dl.AddCircle(c, radius - rimWidth * 0.25f, Col(Lighten(rim, 0.35f), 0.6f), segments,
                 std::max(1.0f, 2 * scale));
    // Two spokes out to the sides, drooping a little, and one down.
    for (float spoke : {-kPi / 2 - 0.2f, kPi / 2 + 0.2f, kPi})
        dl.AddLine(c, at(up + spoke, rimMiddle), Col(spokeColor), radius * 0.16f);
    // Drawn after the spokes to cover the place where they meet.
    shapes.CircleFilled(dl, c, radius * 0.26f, Col(spokeColor), segments);
    shapes.CircleFilled(dl, c, radius * 0.17f, Col(paint::Shade(rim, 0.8f)), segments);
    const float markHalf = 0.16f;
    // Follows the rim's own path and width, so it colours a piece of the rim about 18 degrees
    // long.
    dl.PathArcTo(c, rimMiddle, up - markHalf, up + markHalf, 12);
    dl.PathStroke(Col(wheel.isHeld() ? Lighten(wheel.fillColor, 0.3f) : wheel.fillColor), 0,
                  rimWidth);
}

}  // namespace

void SliderPainter::Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const {
    auto* slider = static_cast<Slider*>(e.widget);
    const ScreenRect& r = e.rect;
    const float s = e.scale;
    const UiShapes& shapes = context.fonts.shapes();
    if (slider->shape == Slider::Shape::Wheel) {
        PaintWheel(dl, shapes, *slider, r, s);
        return;
    }
    float rad = paint::Radius(slider->cornerRadius, s, r);
    shapes.RectFilled(dl, V(r.x, r.y), V(r.right(), r.bottom()), Col(slider->color), rad);
    float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    // At most a fifth of the height, so a thin bar still has room for its fill.
    float inset = std::min(4 * s, r.height * 0.2f);
    // A bar from x 0, 200 wide with an inset of 4, at value 0.25 puts the end of the fill at 52.
    float fx = r.x + inset + (r.width - 2 * inset) * t;
    if (t > 0) {
        ImVec2 f0 = V(r.x + inset, r.y + inset),
               f1 = V(std::max(fx, r.x + inset + 1), r.bottom() - inset);
        shapes.RectFilled(dl, f0, f1, Col(slider->fillColor), std::max(0.0f, rad - inset));
        shapes.RectFilled(dl, f0, V(f1.x, f0.y + (f1.y - f0.y) * 0.45f),
                          Col(Lighten(slider->fillColor, 0.4f), 0.35f), std::max(0.0f, rad - inset),
                          ImDrawFlags_RoundCornersTop);
    }
    if (slider->showHandle) {
        // One and a half times the bar's height across, so the handle stands out above and below:
        // by 10 pixels each way on a bar 40 high.
        float hr = r.height * 0.75f;
        ImVec2 c = V(fx, r.y + r.height * 0.5f);
        shapes.CircleFilled(dl, V(c.x, c.y + 3 * s), hr, IM_COL32(0, 0, 0, 60), 24);
        shapes.CircleFilled(dl, c, hr, IM_COL32(255, 255, 255, 255), 24);
        dl.AddCircle(c, hr, Col(slider->fillColor), 24, std::max(1.0f, 3 * s));
    }
}

}  // namespace furrow
