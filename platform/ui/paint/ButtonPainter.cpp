#include "platform/ui/paint/ButtonPainter.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {

using paint::Col;
using paint::Lighten;
using paint::Shade;
using paint::V;

bool ButtonPainter::AtlasOnly(const UiElement& e) const {
    auto* img = e.object->GetComponent<Image>();
    return !img || img->texture().empty();
}

void ButtonPainter::Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const {
    auto* button = static_cast<Button*>(e.widget);
    const ScreenRect& r = e.rect;
    const float s = e.scale;
    const UiShapes& shapes = context.fonts.shapes();
    Color base = button->color;
    bool canPress = button->CanPress();
    if (!canPress)
        base = paint::Mul(base, button->disabledColor);
    else if (button->isHeld())
        base = paint::Mul(base, button->pressedColor);
    float rad = paint::Radius(button->cornerRadius, s, r);
    float lip = std::max(2.0f, 7 * s);
    bool down = button->isHeld() && canPress;
    float sink = down ? lip * 0.7f : 0;
    if (base.a > 0) {
        // Three layers: the dark lip below, the face, and a gloss band on its upper half.
        ImVec2 b0 = V(r.x, r.y + sink), b1 = V(r.right(), r.bottom() - lip + sink);
        // The lip is the face moved down, so an opaque face hides all of it but the band
        // along the bottom: draw only that band (a software renderer pays for every pixel
        // drawn over). Its corners are rounded as the whole lip's would be.
        float lipRad = std::min(rad, std::min(r.width * 0.5f, (r.height - lip) * 0.5f) - 1);
        float bandTop = b1.y - rad - 1;
        if (base.a >= 0.999f && lipRad > 0 && bandTop >= r.y + lip + lipRad)
            shapes.RectFilled(dl, V(r.x, bandTop), V(r.right(), r.bottom()),
                              Col(Shade(base, 0.62f)), lipRad, ImDrawFlags_RoundCornersBottom);
        else
            shapes.RectFilled(dl, V(r.x, r.y + lip), V(r.right(), r.bottom()),
                              Col(Shade(base, 0.62f)), rad);
        shapes.RectFilled(dl, b0, b1, Col(base), rad);
        float mid = b0.y + (b1.y - b0.y) * 0.48f;
        shapes.RectFilled(dl, V(b0.x + 3 * s, b0.y + 3 * s), V(b1.x - 3 * s, mid),
                          Col(Lighten(base, 0.35f), 0.35f), std::max(0.0f, rad - 3 * s),
                          ImDrawFlags_RoundCornersTop);
    }
    if (button->focused) {
        // The keyboard and gamepad focus: a bright ring just outside the button.
        const float out = 5 * s;
        dl.AddRect(V(r.x - out, r.y - out), V(r.right() + out, r.bottom() + out),
                   IM_COL32(255, 255, 255, 255), rad + out, 0, std::max(2.0f, 5 * s));
    }
    if (auto* img = e.object->GetComponent<Image>(); img && !img->texture().empty()) {
        if (auto tex = MaterialLibrary::Of(context.world).FindTexture(img->texture())) {
            float pad = 8 * s;
            ImTextureID id = (ImTextureID)(intptr_t)context.renderer.TextureHandle(*tex);
            UiShapes::ImageRounded(dl, id, V(r.x + pad, r.y + pad + sink),
                                   V(r.right() - pad, r.bottom() - lip - pad + sink), V(0, 0),
                                   V(1, 1), Col(img->color), std::max(0.0f, rad - pad));
        }
    }
}

}  // namespace furrow
