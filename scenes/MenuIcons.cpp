/*
 * Draws the menu's pictures as square RGBA textures from layers of simple shapes. Each picture
 * function returns its layers from bottom to top, a layer being a signed distance function and a
 * colour. Paint samples every layer at every pixel, turns the distance into coverage and blends
 * the colours over a transparent ground. The results are kept in one static list, filled on first
 * use, from which Install fills a world's texture library under the names the header declares.
 */
#include "scenes/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/MaterialLibrary.h"
#include "platform/render/Texture.h"

namespace furrow::menu::icons {
namespace {

// Side of a picture in pixels. It also sets the width of the soft edge, since Paint fades over one
// pixel, or 1 / 128 of the picture.
constexpr int kSize = 128;

/// Signed distance (in picture units 0..1, negative inside) of a shape at a point.
using Shape = std::function<float(float x, float y)>;

// One opaque colour, as 0xRRGGBB, laid over the layers before it wherever the shape's distance is
// negative.
struct Layer {
    Shape shape;
    uint32_t rgb;
};

// A rectangle with rounded corners: the half sizes are first reduced by the corner radius, and the
// radius is taken off the distance at the end. The corner must not exceed half the shorter side.
// For the padlock's body the centre gives max(-0.21, -0.155) - 0.07 = -0.225, its distance to the
// nearest edge.
float Box(float x, float y, float x0, float y0, float x1, float y1, float corner) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - corner, hy = (y1 - y0) / 2 - corner;
    const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    // Only one of the first two terms counts at a time: the first is 0 inside the reduced
    // rectangle, the second is 0 outside it.
    return outside + std::min(std::max(dx, dy), 0.0f) - corner;
}

float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// A stroke with round ends. The two end points must differ, or the division below is 0 / 0.
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // The nearest point of the stroke as a fraction of its length; the clamp holds it at the ends,
    // which is what rounds them.
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

/// A ring arc right of its centre, within `halfAngle` radians of the horizontal.
float Arc(float x, float y, float cx, float cy, float radius, float halfWidth, float halfAngle) {
    const float angle = std::atan2(y - cy, x - cx);
    // Far more than a pixel away, so Paint gives no coverage there. The ends of the arc are
    // therefore cut off hard, without a soft edge.
    if (std::fabs(angle) > halfAngle) return 1;
    return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth;
}

std::vector<uint8_t> Paint(const std::vector<Layer>& layers) {
    std::vector<uint8_t> pixels(size_t(kSize * kSize * 4), 0);
    const float pixel = 1.0f / kSize;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            // Samples at pixel centres. y grows downwards in the shapes, so the first row of the
            // array is the top of the picture.
            const float x = (i + 0.5f) * pixel, y = (j + 0.5f) * pixel;
            float red = 0, green = 0, blue = 0, alpha = 0;
            for (const Layer& layer : layers) {
                // One pixel of soft edge keeps the outline smooth at any size.
                const float cover = std::clamp(0.5f - layer.shape(x, y) / pixel, 0.0f, 1.0f);
                const float layerRed = float((layer.rgb >> 16) & 255) / 255,
                            layerGreen = float((layer.rgb >> 8) & 255) / 255,
                            layerBlue = float(layer.rgb & 255) / 255;
                // The sums stay weighted by coverage: a single layer at cover 0.5 leaves half its
                // red here and 0.5 in alpha.
                red = red * (1 - cover) + layerRed * cover;
                green = green * (1 - cover) + layerGreen * cover;
                blue = blue * (1 - cover) + layerBlue * cover;
                alpha = alpha * (1 - cover) + cover;
            }
            uint8_t* texel = &pixels[size_t(j * kSize + i) * 4];
            // Straight (not premultiplied) colour: the blend above weighted it by coverage.
            const float unweight = alpha > 0 ? 1 / alpha : 0;
            // Rounding in the division can give slightly more than 1, which would not fit in a
            // byte after scaling, hence the min.
            texel[0] = uint8_t(std::lround(255 * std::min(1.0f, red * unweight)));
            texel[1] = uint8_t(std::lround(255 * std::min(1.0f, green * unweight)));
            texel[2] = uint8_t(std::lround(255 * std::min(1.0f, blue * unweight)));
            texel[3] = uint8_t(std::lround(255 * alpha));
        }
    return pixels;
}

constexpr uint32_t kDark = 0x2A2E33, kGold = 0xF2C500, kGoldDark = 0xB8860B, kWhite = 0xF2EFE6;
constexpr uint32_t kRed = 0xD62828, kGreen = 0x2E9E3E;

std::vector<Layer> Lock() {
    return {
        {[](float x, float y) {
             // The shackle: the upper half of a ring.
             if (y > 0.5f) return 1.0f;
             // The ring is cut at y = 0.5, but the body starts at 0.45 and is painted later, so it
             // hides the cut.
             return std::fabs(std::hypot(x - 0.5f, y - 0.42f) - 0.2f) - 0.055f;
         },
         kDark},
        {[](float x, float y) { return Box(x, y, 0.22f, 0.45f, 0.78f, 0.9f, 0.07f); }, kGold},
        {[](float x, float y) { return Box(x, y, 0.22f, 0.45f, 0.78f, 0.9f, 0.07f) + 0.03f; },
         kGoldDark},
        {[](float x, float y) { return Box(x, y, 0.22f, 0.45f, 0.78f, 0.9f, 0.07f) + 0.05f; },
         kGold},
        {[](float x, float y) {
             return std::min(Circle(x, y, 0.5f, 0.63f, 0.065f),
                             Segment(x, y, 0.5f, 0.64f, 0.5f, 0.77f, 0.03f));
         },
         kDark},
    };
}

std::vector<Layer> Speaker(bool on) {
    std::vector<Layer> layers = {
        {[](float x, float y) { return Box(x, y, 0.12f, 0.38f, 0.3f, 0.62f, 0.02f); }, kWhite},
        {[](float x, float y) {
             // The cone widens from the box to the right.
             if (x < 0.28f || x > 0.52f) return 1.0f;
             // Half the cone's height: 0.12 at x = 0.28, equal to the box it grows from, and 0.32
             // at x = 0.52.
             const float half = 0.12f + (x - 0.28f) / 0.24f * 0.2f;
             return std::fabs(y - 0.5f) - half;
         },
         kWhite},
    };
    // Sound on adds two arcs around the same centre, sound off a red cross in their place; box and
    // cone are common to both.
    if (on) {
        layers.push_back(
            {[](float x, float y) { return Arc(x, y, 0.5f, 0.5f, 0.16f, 0.035f, 0.8f); }, kWhite});
        layers.push_back(
            {[](float x, float y) { return Arc(x, y, 0.5f, 0.5f, 0.3f, 0.035f, 0.8f); }, kWhite});
    } else {
        layers.push_back({[](float x, float y) {
                              return std::min(Segment(x, y, 0.62f, 0.36f, 0.88f, 0.64f, 0.045f),
                                              Segment(x, y, 0.62f, 0.64f, 0.88f, 0.36f, 0.045f));
                          },
                          kRed});
    }
    return layers;
}

std::vector<Layer> Coin() {
    return {
        {[](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.44f); }, kGoldDark},
        {[](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.38f); }, kGold},
        {[](float x, float y) { return std::fabs(Circle(x, y, 0.5f, 0.5f, 0.27f)) - 0.03f; },
         kGoldDark},
    };
}

std::vector<Layer> Tick() {
    return {
        {[](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.44f); }, kGreen},
        {[](float x, float y) {
             // Both strokes share the point (0.44, 0.68), where their round ends close the corner.
             return std::min(Segment(x, y, 0.28f, 0.52f, 0.44f, 0.68f, 0.06f),
                             Segment(x, y, 0.44f, 0.68f, 0.74f, 0.34f, 0.06f));
         },
         kWhite},
    };
}

std::vector<Layer> Next() {
    return {
        {[](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.44f); }, kWhite},
        {[](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.38f); }, kDark},
        {[](float x, float y) {
             // The triangle pointing right: inside all three of its edges.
             const float left = 0.4f - x;
             // This edge and the next meet at the tip (0.74, 0.5), where both are 0. At the left
             // edge, x = 0.4, they are 0 at about y = 0.69 and y = 0.31.
             const float upper = (y - 0.5f) * 0.8f - (0.74f - x) * 0.45f;
             const float lower = (0.5f - y) * 0.8f - (0.74f - x) * 0.45f;
             return std::max(left, std::max(upper, lower));
         },
         kWhite},
    };
}

// The name is a bare pointer, so it must point to text that lives as long as the program, as the
// header's constants do.
struct Painted {
    const char* name;
    std::vector<uint8_t> pixels;
};

/// The icons, painted once for the whole run: every scene that shows them takes copies, as a
/// scene may change its textures.
const std::vector<Painted>& Icons() {
    // Initialised on the first call and kept until the program ends. A new picture needs a row
    // here as well as a name in the header.
    static const std::vector<Painted> icons = {
        {kLock, Paint(Lock())},
        {kSoundOn, Paint(Speaker(true))},
        {kSoundOff, Paint(Speaker(false))},
        {kCoin, Paint(Coin())},
        {kTick, Paint(Tick())},
        {kNext, Paint(Next())},
    };
    return icons;
}

}  // namespace

void Install(World& world) {
    auto& library = MaterialLibrary::Of(world);
    // The padlock stands for the whole set: if it is in the library, the others were added with
    // it, so calling this again for the same world changes nothing.
    if (library.FindTexture(kLock)) return;
    for (const Painted& icon : Icons()) {
        auto texture = std::make_shared<Texture>(icon.name, kSize, kSize, icon.pixels);
        // Without repeating, filtering at one border does not mix in pixels from the opposite one.
        texture->repeat = false;
        library.AddTexture(std::move(texture));
    }
}

}  // namespace furrow::menu::icons
