#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

namespace furrow {

/// The still part of a top-down map, kept as a square picture around where the map looks, north
/// up: what no body moves (ground, roads, fields, fences, buildings) is drawn into it once, and a
/// frame redraws only the blocks where something on it changed (a field cell worked, a prop shown
/// or hidden). The whole picture is drawn again when the view nears its edge, when the view's
/// scale or the light changes, or when so much changed that a block would not pay (another
/// level). A map then turns and moves its view over this picture instead of drawing the world.
/// Needs no graphics context: the renderer draws what Update asks for.
class MapBake {
  public:
    /// A block of the picture's texels, from its lower-left corner.
    struct Texels {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// What to draw this frame: the whole picture, some blocks, or nothing.
    struct Work {
        bool whole = false;
        std::vector<Texels> blocks;
        bool any() const { return whole || !blocks.empty(); }
    };
    /// The picture reaches this many times the view's radius from its centre each way, at the
    /// view's own texels a metre as far as kMaxTexels allows.
    static constexpr float kReach = 3;
    static constexpr int kMinTexels = 256, kMaxTexels = 1536;

    /// Compares what is drawn now (`items`, less those that move and those under `minRadius`)
    /// with what the picture holds, for a map centred on `center` showing `viewHalf` metres from
    /// its centre to its rim over `viewPx` pixels, seen from `height` metres up; `lookKey` stands
    /// for the light the picture is drawn in. Says what to draw and takes it as drawn.
    Work Update(const std::vector<DrawItem>& items, const Vec3& center, float viewHalf, int viewPx,
                float height, float minRadius, uint64_t lookKey);
    /// Side of the picture in texels (0 before the first Update).
    int texels() const { return texels_; }
    /// The view of the picture's camera, straight down on its centre.
    const Mat4& view() const { return view_; }
    /// The projection that fills `block` (the whole picture by default) from view().
    Mat4 Projection(const Texels& block) const;
    Mat4 Projection() const { return Projection({0, 0, texels_, texels_}); }
    /// Where a world point falls on the picture, 0..1 across and up.
    Vec3 PictureAt(const Vec3& world) const;
    /// True when a view of radius `viewHalf` around `center` lies wholly on the picture, with
    /// `spare` metres to its edge.
    bool Covers(const Vec3& center, float viewHalf, float spare = 0) const;

  private:
    struct Drawn {
        uint64_t key;
        float x0, z0, x1, z1;  // the item's bounds on the ground
        bool operator<(const Drawn& o) const { return key < o.key; }
    };
    void Record(const std::vector<DrawItem>& items, float minRadius, std::vector<Drawn>& out) const;
    void Place(const Vec3& center, float height);
    Texels BlockOf(const Drawn& d) const;

    int texels_ = 0;
    float half_ = 0;  // metres from the centre to an edge
    float height_ = 0, density_ = 0;
    Vec3 center_;
    uint64_t lookKey_ = 0;
    Mat4 view_, proj_, viewProj_;
    std::vector<Drawn> drawn_, now_;
    std::vector<Drawn> sortedWas_, sortedNow_;
};

}  // namespace furrow
