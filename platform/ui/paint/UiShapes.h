#pragma once
#include <imgui.h>

#include <vector>

namespace furrow {

/// Filled shapes for ImGui draw lists that look like ImGui's own (the same one-pixel soft edge)
/// but cost a tiled software rasteriser far less. Such a renderer shades pixels in small blocks,
/// each block once for every triangle that touches it, and pays for setting up each triangle.
/// ImGui fills a rounded box as a fan of long slivers from its first corner plus two slivers
/// per edge for the soft rim: some 80 triangles, many blocks shaded several times over. Here a
/// rounded box is nine quads: four corners cut from anti-aliased quarter discs baked into the
/// font atlas, four edges stretched from the discs' straight rims and a plain middle. Shapes
/// the baked discs cannot serve (pictures, which need their own texture) are cut into fat
/// triangles instead of a fan. Positions are in screen pixels.
class UiShapes {
  public:
    /// Sets aside atlas room for the quarter discs, radii up to `maxRadiusPx`. Call before Build.
    void Reserve(ImFontAtlas& atlas, float maxRadiusPx);
    /// Draws the discs into the built atlas (its alpha pixels, before the texture is made).
    void Bake(ImFontAtlas& atlas);
    /// Forgets the discs (the atlas is being rebuilt); shapes then use ImGui-style geometry.
    void Clear();

    /// A box with rounded corners (`flags` picks the corners, as ImGui's ImDrawFlags do).
    void RectFilled(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col, float rounding,
                    ImDrawFlags flags = 0) const;
    /// A disc. Without baked discs it is a polygon of `segments` sides.
    void CircleFilled(ImDrawList& dl, ImVec2 centre, float radius, ImU32 col, int segments) const;
    /// A picture clipped to a rounded box; uv runs from `uvMin` at `min` to `uvMax` at `max`.
    /// `softEdge` false leaves the edge hard (for a picture whose rim something opaque covers).
    static void ImageRounded(ImDrawList& dl, ImTextureID texture, ImVec2 min, ImVec2 max,
                             ImVec2 uvMin, ImVec2 uvMax, ImU32 col, float rounding,
                             ImDrawFlags flags = 0, bool softEdge = true);
    /// The same with the picture laid on by an affine map, so it may be turned: a point at
    /// `min` + (dx, dy) gets uv `uvAtMin` + dx * `uvPerX` + dy * `uvPerY` (all corners rounded).
    static void ImageRoundedMapped(ImDrawList& dl, ImTextureID texture, ImVec2 min, ImVec2 max,
                                   ImVec2 uvAtMin, ImVec2 uvPerX, ImVec2 uvPerY, ImU32 col,
                                   float rounding, bool softEdge = true);
    /// The part of a disc outside a second disc that something opaque covers (the rim of a
    /// shadow peeking out from under a round picture): a soft outer edge, a hard inner one.
    /// The band runs in to `innerRadius` around `innerCentre`; steps whose rim lies within
    /// `coverRadius` of it are left out.
    static void Crescent(ImDrawList& dl, ImVec2 centre, float radius, ImVec2 innerCentre,
                         float innerRadius, float coverRadius, ImU32 col, int segments);
    /// A convex polygon given clockwise on screen (ImDrawList::AddConvexPolyFilled's rule).
    static void ConvexFilled(ImDrawList& dl, const ImVec2* points, int count, ImU32 col);

    /// The rounding a box really gets: ImGui keeps a rounded box's corners a pixel short of
    /// meeting. Sets `flags` to all corners when it names none.
    static float FitRounding(ImVec2 min, ImVec2 max, float rounding, ImDrawFlags& flags);

    /// Cuts a convex polygon into `count` - 2 triangles (indices into `points`, three a
    /// triangle), always taking the corner whose closing cut is shortest. Exposed for tests.
    static void Triangulate(const ImVec2* points, int count, std::vector<int>& triangles);

    /// A baked quarter disc: `radius` whole texels, its texel (0, 0) at `uv`, `texel` the uv size
    /// of one texel. Texel i spans i - 1 .. i from the disc's straight edges, so the disc covers
    /// texels 1 .. radius + 1 and the last row and column are plain straight rim.
    struct Corner {
        int radius = 0;
        ImVec2 uv, texel;
        int rect = -1;
    };
    /// The baked disc whose radius is nearest `radius` pixels, or null when none is.
    const Corner* NearestCorner(float radius) const;

  private:
    void Slice(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col, const Corner* top, float kTop,
               const Corner* bottom, float kBottom) const;

    std::vector<Corner> corners_;  // by growing radius; the first is a square corner
    bool baked_ = false;
};

}  // namespace furrow
