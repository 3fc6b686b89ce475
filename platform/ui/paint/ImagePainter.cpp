/*
 * Paints an image widget as a textured quad, or as a plain rounded shape when no texture is found.
 * Either way the rectangle and scale come ready from the layout, and the right edge is cut at the
 * clamped fill amount.
 */
#include "platform/ui/paint/ImagePainter.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/render/MaterialLibrary.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {

using paint::Col;
using paint::V;

bool ImagePainter::AtlasOnly(const UiElement& e) const {
    // Goes by the name alone, so an image with an unknown texture name still answers false
    // although Paint then draws the plain shape.
    return static_cast<Image*>(e.widget)->texture().empty();
}

void ImagePainter::Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const {
    auto* img = static_cast<Image*>(e.widget);
    const ScreenRect& r = e.rect;
    float rad = paint::Radius(img->cornerRadius, e.scale, r);
    float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    std::shared_ptr<Texture> tex =
        img->texture().empty() ? nullptr
                               : MaterialLibrary::Of(context.world).FindTexture(img->texture());
    if (!tex) {
        // No picture (or an unknown name): a plain shape in the image's colour.
        context.fonts.shapes().RectFilled(dl, V(r.x, r.y), V(r.x + r.width * fill, r.bottom()),
                                          Col(img->color), rad);
        return;
    }
    ScreenRect box = r;
    if (img->preserveAspect && tex->height() > 0) {
        // Fits the picture inside the box and centres it: a 200x100 texture in a 100x100 box has
        // aspect 2, so the height becomes 50 and y moves down 25.
        float aspect = float(tex->width()) / float(tex->height());
        if (box.width / box.height > aspect) {
            float w = box.height * aspect;
            box.x += (box.width - w) * 0.5f;
            box.width = w;
        } else {
            float h = box.width / aspect;
            box.y += (box.height - h) * 0.5f;
            box.height = h;
        }
    }
    ImTextureID id = (ImTextureID)(intptr_t)context.renderer.TextureHandle(*tex);
    // The quad and its texture coordinates are cut by the same fraction, so a fill of 0.25 shows
    // the picture's left quarter unsqueezed.
    UiShapes::ImageRounded(dl, id, V(box.x, box.y), V(box.x + box.width * fill, box.bottom()),
                           V(0, 0), V(fill, 1), Col(img->color), rad);
}

}  // namespace furrow
