#include "platform/ui/paint/PanelPainter.h"

#include "platform/ui/Panel.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {
namespace {

using paint::Col;
using paint::V;

/// The corners of a box to round: none that lies in a corner of the window, so a full-screen
/// dim or backdrop stays as square as the window it covers.
ImDrawFlags FreeCorners(const ScreenRect& r, float width, float height) {
    const bool left = r.x <= 0.5f, top = r.y <= 0.5f, right = r.right() >= width - 0.5f,
               bottom = r.bottom() >= height - 0.5f;
    ImDrawFlags flags = 0;
    if (!(top && left)) flags |= ImDrawFlags_RoundCornersTopLeft;
    if (!(top && right)) flags |= ImDrawFlags_RoundCornersTopRight;
    if (!(bottom && left)) flags |= ImDrawFlags_RoundCornersBottomLeft;
    if (!(bottom && right)) flags |= ImDrawFlags_RoundCornersBottomRight;
    return flags ? flags : ImDrawFlags_RoundCornersNone;
}

}  // namespace

void PanelPainter::Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const {
    auto* panel = static_cast<Panel*>(e.widget);
    const ScreenRect& r = e.rect;
    const float s = e.scale;
    const UiShapes& shapes = context.fonts.shapes();
    float rad = paint::Radius(panel->cornerRadius, s, r);
    if (panel->color.a <= 0) return;
    // A soft shadow under opaque boxes lifts them off the game behind.
    if (panel->color.a > 0.8f)
        shapes.RectFilled(dl, V(r.x, r.y + 6 * s), V(r.right(), r.bottom() + 6 * s),
                          IM_COL32(0, 0, 0, 50), rad);
    shapes.RectFilled(dl, V(r.x, r.y), V(r.right(), r.bottom()), Col(panel->color), rad,
                      FreeCorners(r, context.frameWidth, context.frameHeight));
}

}  // namespace furrow
