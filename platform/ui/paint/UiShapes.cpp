/*
 * Fills rounded boxes, discs, crescents and rounded pictures by writing vertices and indices
 * straight into ImGui draw lists. Reserve must run before the font atlas is built and Bake after
 * it, since the quarter discs get their place only when the atlas is packed. RectFilled and
 * CircleFilled then ask NearestCorner for a disc and hand it to Slice; when no disc fits, they lay
 * an ImGui path and pass it to ConvexFilled, which cuts it up with Triangulate. Pictures go
 * through RoundedShape instead and get their uv written afterwards. Working buffers are kept per
 * thread and reused, so their contents last only until the next shape.
 */
#include "platform/ui/paint/UiShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace furrow {

namespace {

// Left squared because the results are only compared with each other, which needs no square root.
float Dist2(ImVec2 a, ImVec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

struct Scratch {
    std::vector<ImVec2> normals, inner;
    std::vector<int> triangles;
};

// Hands out the same buffers on each call from one thread. ConvexFilled and the hard-edged path of
// RoundedShape both overwrite `triangles`, so a result must be used up before the next shape
// starts.
Scratch& Buffers() {
    thread_local Scratch s;
    return s;
}

}  // namespace

// Clips one corner at a time from a ring linked through `prev` and `next`, so removing a corner
// moves no data. The search makes the cost grow with the square of `n`. Fewer than three points
// leave `out` empty; five points give two clipped corners plus the closing triangle, nine indices
// in all.
void UiShapes::Triangulate(const ImVec2* p, int n, std::vector<int>& out) {
    out.clear();
    if (n < 3) return;
    thread_local std::vector<int> prev, next;
    thread_local std::vector<float> cut;
    prev.resize(size_t(n));
    next.resize(size_t(n));
    cut.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        prev[size_t(i)] = (i + n - 1) % n;
        next[size_t(i)] = (i + 1) % n;
    }
    // Needs a pass of its own after the links are set: `cut[i]` is the squared length of the line
    // that would close the ring if corner i were removed.
    for (int i = 0; i < n; ++i) cut[size_t(i)] = Dist2(p[prev[size_t(i)]], p[next[size_t(i)]]);
    int head = 0;
    for (int left = n; left > 3; --left) {
        // The corner whose cut is shortest: its triangle is the smallest sliver-free piece, and
        // taking every such corner first leaves fat triangles for the middle.
        int best = head;
        // Starts after `head` and takes `left` - 1 steps, so each corner still in the ring is
        // looked at once. The strict comparison keeps the first of equal cuts.
        for (int i = next[size_t(head)], k = 1; k < left; i = next[size_t(i)], ++k)
            if (cut[size_t(i)] < cut[size_t(best)]) best = i;
        int a = prev[size_t(best)], b = next[size_t(best)];
        // Written as previous, corner, next, so each triangle keeps the winding of the polygon.
        out.insert(out.end(), {a, best, b});
        next[size_t(a)] = b;
        prev[size_t(b)] = a;
        // Only the two neighbours of the removed corner have a new neighbour themselves, so the
        // other stored cuts stay valid.
        cut[size_t(a)] = Dist2(p[prev[size_t(a)]], p[b]);
        cut[size_t(b)] = Dist2(p[a], p[next[size_t(b)]]);
        // The removed corner keeps its stale links, so `head` must move to a corner that is still
        // in the ring.
        if (best == head) head = b;
    }
    out.insert(out.end(), {prev[size_t(head)], head, next[size_t(head)]});
}

// Builds two rings of `n` points, fills the inner one with triangles and joins the two with a quad
// per edge. The points must run clockwise on screen, or the normals point inwards and the soft
// edge ends up inside the shape.
void UiShapes::ConvexFilled(ImDrawList& dl, const ImVec2* points, int n, ImU32 col) {
    if (n < 3 || (col & IM_COL32_A_MASK) == 0) return;
    if (!(dl.Flags & ImDrawListFlags_AntiAliasedFill)) {
        dl.AddConvexPolyFilled(points, n, col);
        return;
    }
    // The fringe is ImGui's, point for point: an inner ring half a fringe inside the outline in
    // full colour and an outer ring half a fringe outside it, transparent.
    Scratch& s = Buffers();
    s.normals.resize(size_t(n));
    s.inner.resize(size_t(n));
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        float dx = points[i1].x - points[i0].x, dy = points[i1].y - points[i0].y;
        float d2 = dx * dx + dy * dy;
        // Two equal neighbouring points give a zero normal here rather than a division by zero.
        if (d2 > 0) {
            float inv = 1.0f / std::sqrt(d2);
            dx *= inv;
            dy *= inv;
        }
        // Stored under the edge's first point. With y growing downwards, a top edge running right
        // (1, 0) gives (0, -1), which points up and out of the shape.
        s.normals[size_t(i0)] = ImVec2(dy, -dx);
    }
    const float half = dl._FringeScale * 0.5f;
    thread_local std::vector<ImVec2> offset;
    offset.resize(size_t(n));
    // `n0` belongs to the edge arriving at point i1 and `n1` to the one leaving it, so their
    // average points out through the corner.
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        const ImVec2 &n0 = s.normals[size_t(i0)], &n1 = s.normals[size_t(i1)];
        float mx = (n0.x + n1.x) * 0.5f, my = (n0.y + n1.y) * 0.5f;
        float d2 = mx * mx + my * my;
        if (d2 > 0.000001f) {
            // Mitred: the corner point moves further so the fringe keeps its width.
            float inv = std::min(1.0f / d2, 100.0f);
            mx *= inv;
            my *= inv;
        }
        offset[size_t(i1)] = ImVec2(mx * half, my * half);
        s.inner[size_t(i1)] = ImVec2(points[i1].x - mx * half, points[i1].y - my * half);
    }
    Triangulate(s.inner.data(), n, s.triangles);

    // A four-sided shape needs 2 triangles and 4 rim quads: 6 + 24 = 30 indices and 8 vertices.
    const int idxCount = int(s.triangles.size()) + n * 6, vtxCount = n * 2;
    dl.PrimReserve(idxCount, vtxCount);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Keeps red, green and blue and drops only the alpha, so the rim fades out without shifting
    // towards black.
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    // Read after PrimReserve, which may grow the buffers and, with 16-bit indices, start a new
    // vertex offset that sets this counter back to zero. The write pointers are taken late for the
    // same reason.
    const unsigned int base = dl._VtxCurrentIdx;
    ImDrawVert* v = dl._VtxWritePtr;
    // The rings are interleaved: inner point i is vertex 2i and its outer partner 2i + 1. That is
    // why the triangle indices below are doubled.
    for (int i = 0; i < n; ++i) {
        v[2 * i].pos = s.inner[size_t(i)];
        v[2 * i].uv = uv;
        v[2 * i].col = col;
        v[2 * i + 1].pos =
            ImVec2(points[i].x + offset[size_t(i)].x, points[i].y + offset[size_t(i)].y);
        v[2 * i + 1].uv = uv;
        v[2 * i + 1].col = clear;
    }
    ImDrawIdx* idx = dl._IdxWritePtr;
    for (int t : s.triangles) *idx++ = ImDrawIdx(base + unsigned(t) * 2);
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        const unsigned in0 = base + unsigned(i0) * 2, in1 = base + unsigned(i1) * 2;
        *idx++ = ImDrawIdx(in1);
        *idx++ = ImDrawIdx(in0);
        *idx++ = ImDrawIdx(in0 + 1);
        *idx++ = ImDrawIdx(in0 + 1);
        *idx++ = ImDrawIdx(in1 + 1);
        *idx++ = ImDrawIdx(in1);
    }
    // The vertices and indices were written without ImGui's own helpers, so its cursors are moved
    // by hand, by exactly the reserved amounts. Otherwise the next shape would overwrite this one
    // or index the wrong vertices.
    dl._VtxWritePtr += vtxCount;
    dl._IdxWritePtr = idx;
    dl._VtxCurrentIdx += unsigned(vtxCount);
}

void UiShapes::Clear() {
    corners_.clear();
    baked_ = false;
}

// Radii are added in growing order, starting with 0 for the square corner. NearestCorner relies on
// both: it takes entry 1 as the first real disc and the last entry as the largest.
void UiShapes::Reserve(ImFontAtlas& atlas, float maxRadiusPx) {
    Clear();
    // Every whole radius up to 64 pixels, then steps of 5 %: a disc drawn a few percent larger
    // or smaller than baked keeps a rim within a few hundredths of a pixel of one pixel wide.
    std::vector<int> radii = {0};
    const int top = int(std::ceil(std::max(maxRadiusPx, 1.0f)));
    for (int r = 1; r <= std::min(top, 64); ++r) radii.push_back(r);
    // Runs until a radius reaches `top`, so the last may exceed it: a maximum of 80 adds 67, 71,
    // 74, 78 and 82. With `top` at 64 or less the loop adds nothing.
    for (float r = 64 * 1.05f; radii.back() < top; r *= 1.05f) radii.push_back(int(std::lround(r)));
    for (int r : radii) {
        Corner c;
        c.radius = r;
        // A clear texel all round: the atlas packs its extra rectangles edge to edge, and
        // filtering at a quad's edge reaches half a texel past it.
        const int side = std::max(r, 1) + 2;
        // Only an index comes back, as the position is not known until the atlas is packed. Radius
        // 10 asks for 14 texels a side: 12 for the disc with its outer texel and straight rim, and
        // 2 for the clear border.
        c.rect = atlas.AddCustomRectRegular(side + 2, side + 2);
        corners_.push_back(c);
    }
}

void UiShapes::Bake(ImFontAtlas& atlas) {
    unsigned char* px = atlas.TexPixelsAlpha8;
    baked_ = px != nullptr && !corners_.empty();
    for (Corner& c : corners_) {
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(c.rect);
        // A single disc without a place switches all of them off, and shapes fall back to
        // polygons.
        if (!rect->IsPacked()) {
            baked_ = false;
            break;
        }
        const float r = float(c.radius);
        for (int j = 0; j < rect->Height; ++j)
            for (int i = 0; i < rect->Width; ++i) {
                // Texel centres sit half a texel off the straight edges' grid; the disc's
                // centre is (r, r). Coverage falls from full to none across one pixel centred
                // on the edge, as ImGui's soft rim does.
                const int ti = i - 1, tj = j - 1;
                // Stays 0 for the clear border, which the shift by one puts at index -1 and at the
                // far end.
                float a = 0;
                if (ti >= 0 && tj >= 0 && ti < rect->Width - 2 && tj < rect->Height - 2) {
                    const float x = float(ti) - 0.5f, y = float(tj) - 0.5f;
                    float outside = std::max(-x, -y);
                    // `outside` is the signed distance past the edge, negative within. It is
                    // measured from the straight edges except in the square before the disc's
                    // centre. For radius 4, texel (2, 1) has its centre at (1.5, 0.5), 4.30 from
                    // (4, 4), so it lies 0.30 outside, gets coverage 0.20 and is stored as 51.
                    if (x < r && y < r) outside = std::hypot(r - x, r - y) - r;
                    a = std::clamp(0.5f - outside, 0.0f, 1.0f);
                }
                px[size_t(rect->Y + j) * size_t(atlas.TexWidth) + size_t(rect->X + i)] =
                    static_cast<unsigned char>(std::lround(a * 255));
            }
        ImVec2 uv0, uv1;
        atlas.CalcCustomRectUV(rect, &uv0, &uv1);
        c.texel =
            ImVec2((uv1.x - uv0.x) / float(rect->Width), (uv1.y - uv0.y) / float(rect->Height));
        // Steps over the clear border to the outer corner of texel (0, 0), not to its centre;
        // Slice adds half a texel where it wants a centre.
        c.uv = ImVec2(uv0.x + c.texel.x, uv0.y + c.texel.y);
    }
}

// The pointer leads into `corners_` and dies with the next Clear or Reserve. A tie goes to the
// smaller disc, so 1.5 yields radius 1.
const UiShapes::Corner* UiShapes::NearestCorner(float radius) const {
    if (!baked_ || corners_.size() < 2 || radius < 0.5f) return nullptr;
    // A little enlargement is allowed, more would blur the rim: with 82 as the largest disc, radii
    // up to about 84.4 are served.
    if (radius > float(corners_.back().radius) * 1.03f) return nullptr;
    const Corner* best = &corners_[1];
    for (const Corner& c : corners_)
        if (c.radius > 0 &&
            std::fabs(float(c.radius) - radius) < std::fabs(float(best->radius) - radius))
            best = &c;
    return best;
}

// Expects `min` to be the upper left corner, the corner quads not to overlap, and the font atlas
// to be the draw list's current texture, as it pushes none itself. `kTop` and `kBottom` are the
// screen pixels one baked texel covers.
void UiShapes::Slice(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col, const Corner* top,
                     float kTop, const Corner* bottom, float kBottom) const {
    // Rows: the top corners and the rim between them, the sides and the middle, the bottom
    // corners and their rim. Each corner quad spans from one texel outside the edge to the
    // disc's centre (a square corner to one texel inside); the rims repeat the disc's last
    // column or row, which is plain straight edge.
    struct Quad {
        ImVec2 a, b, uvA, uvB;
    };
    Quad quads[9];
    int n = 0;
    auto add = [&](ImVec2 a, ImVec2 b, ImVec2 uvA, ImVec2 uvB) {
        // Empty quads are dropped here. A disc of radius 20 centred on x = 50 has corners that
        // meet at 50, so the strip between them has no width. At most three rows of three arrive,
        // which fills `quads`.
        if (b.x > a.x && b.y > a.y) quads[n++] = {a, b, uvA, uvB};
    };
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto row = [&](const Corner& c, float k, float y0, float y1, bool flip) {
        const int m = std::max(c.radius, 1);
        const float outer = k, inner = float(m) * k;
        // The corner quad is m + 1 texels wide on both sides of the mapping: radius 10 drawn at
        // 10.2 has k = 1.02 and covers 11 texels with 11.22 pixels.
        const float u0 = c.uv.x, u1 = c.uv.x + float(m + 1) * c.texel.x;
        const float uRim = c.uv.x + (float(m) + 1.5f) * c.texel.x;
        float v0 = c.uv.y, v1 = c.uv.y + float(m + 1) * c.texel.y;
        // The discs are baked for the upper left only. Swapping v mirrors them for the bottom row,
        // and the last `add` swaps u for the right side.
        if (flip) std::swap(v0, v1);
        add(ImVec2(min.x - outer, y0), ImVec2(min.x + inner, y1), ImVec2(u0, v0), ImVec2(u1, v1));
        add(ImVec2(min.x + inner, y0), ImVec2(max.x - inner, y1), ImVec2(uRim, v0),
            ImVec2(uRim, v1));
        add(ImVec2(max.x - inner, y0), ImVec2(max.x + outer, y1), ImVec2(u1, v0), ImVec2(u0, v1));
    };
    const float topInner = float(std::max(top->radius, 1)) * kTop;
    const float bottomInner = float(std::max(bottom->radius, 1)) * kBottom;
    row(*top, kTop, min.y - kTop, min.y + topInner, false);
    if (min.y + topInner < max.y - bottomInner) {
        const Corner& c = *top;
        const int m = std::max(c.radius, 1);
        const float outer = kTop, inner = float(m) * kTop;
        const float y0 = min.y + topInner, y1 = max.y - bottomInner;
        const float u0 = c.uv.x, u1 = c.uv.x + float(m + 1) * c.texel.x;
        // Both ends of a side quad use the centre of this one row, so it can stretch to any height
        // without its rim changing.
        const float vRim = c.uv.y + (float(m) + 1.5f) * c.texel.y;
        add(ImVec2(min.x - outer, y0), ImVec2(min.x + inner, y1), ImVec2(u0, vRim),
            ImVec2(u1, vRim));
        add(ImVec2(min.x + inner, y0), ImVec2(max.x - inner, y1), white, white);
        add(ImVec2(max.x - inner, y0), ImVec2(max.x + outer, y1), ImVec2(u1, vRim),
            ImVec2(u0, vRim));
    }
    row(*bottom, kBottom, max.y - bottomInner, max.y + kBottom, true);
    dl.PrimReserve(n * 6, n * 4);
    for (int i = 0; i < n; ++i)
        dl.PrimRectUV(quads[i].a, quads[i].b, quads[i].uvA, quads[i].uvB, col);
}

// An 100 by 20 box with all corners round and rounding 16 is limited to 49 by its width and 9 by
// its height, so it gets 9. Very small boxes give a negative result, which callers must expect.
float UiShapes::FitRounding(ImVec2 min, ImVec2 max, float rounding, ImDrawFlags& flags) {
    if ((flags & ImDrawFlags_RoundCornersMask_) == 0) flags |= ImDrawFlags_RoundCornersAll;
    auto has = [&](ImDrawFlags f) { return (flags & f) == f; };
    // Two rounded corners on one side share its length; a lone one may take all of it.
    const bool shareW = has(ImDrawFlags_RoundCornersTop) || has(ImDrawFlags_RoundCornersBottom);
    const bool shareH = has(ImDrawFlags_RoundCornersLeft) || has(ImDrawFlags_RoundCornersRight);
    const float w = std::fabs(max.x - min.x), h = std::fabs(max.y - min.y);
    const float r = std::min(rounding, w * (shareW ? 0.5f : 1.0f) - 1.0f);
    return std::min(r, h * (shareH ? 0.5f : 1.0f) - 1.0f);
}

void UiShapes::RectFilled(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col, float rounding,
                          ImDrawFlags flags) const {
    if ((col & IM_COL32_A_MASK) == 0) return;
    if (rounding < 0.5f ||
        (flags & ImDrawFlags_RoundCornersMask_) == ImDrawFlags_RoundCornersNone) {
        dl.AddRectFilled(min, max, col);  // two triangles already
        return;
    }
    const float r = FitRounding(min, max, rounding, flags);
    const float w = std::fabs(max.x - min.x), h = std::fabs(max.y - min.y);
    auto has = [&](ImDrawFlags f) { return (flags & f) == f; };
    const bool roundTop = has(ImDrawFlags_RoundCornersTopLeft) && r >= 0.5f;
    const bool roundBottom = has(ImDrawFlags_RoundCornersBottomLeft) && r >= 0.5f;
    // Slice mirrors each row from left to right, so the two top corners must agree, and the two
    // bottom ones; top and bottom may differ.
    const bool symmetric =
        has(ImDrawFlags_RoundCornersTopLeft) == has(ImDrawFlags_RoundCornersTopRight) &&
        has(ImDrawFlags_RoundCornersBottomLeft) == has(ImDrawFlags_RoundCornersBottomRight);
    // The floor of half a pixel still finds a disc when the box has squeezed the rounding to less.
    // Both ends then use the square corner, and `disc` merely passes the test below.
    const Corner* disc = NearestCorner(std::max(r, 0.5f));
    if (baked_ && symmetric && disc && min.x <= max.x && min.y <= max.y) {
        const Corner* square = &corners_[0];
        const float k = r / float(disc->radius);
        const Corner* t = roundTop ? disc : square;
        const Corner* b = roundBottom ? disc : square;
        const float kt = roundTop ? k : 1.0f, kb = roundBottom ? k : 1.0f;
        const float ti = float(std::max(t->radius, 1)) * kt,
                    bi = float(std::max(b->radius, 1)) * kb;
        // Smaller boxes would have overlapping corner quads, and a translucent colour would be
        // laid twice there.
        if (w >= 2 * std::max(ti, bi) && h >= ti + bi) {
            Slice(dl, min, max, col, t, kt, b, kb);
            return;
        }
    }
    // Takes the unfitted `rounding`, as PathRect applies ImGui's own limit.
    dl.PathRect(min, max, rounding, flags);
    ConvexFilled(dl, dl._Path.Data, dl._Path.Size, col);
    // ConvexFilled only reads the path; points left in it would join the next shape.
    dl.PathClear();
}

void UiShapes::CircleFilled(ImDrawList& dl, ImVec2 centre, float radius, ImU32 col,
                            int segments) const {
    if ((col & IM_COL32_A_MASK) == 0 || radius <= 0) return;
    // A dot a few pixels across is all rim, which the polygon draws more truly, and cheaply.
    const Corner* disc = radius >= 6 ? NearestCorner(radius) : nullptr;
    if (disc) {
        const float k = radius / float(disc->radius);
        Slice(dl, ImVec2(centre.x - radius, centre.y - radius),
              ImVec2(centre.x + radius, centre.y + radius), col, disc, k, disc, k);
        return;
    }
    segments = std::clamp(segments, 3, 512);
    // The arc includes both of its ends, so it stops one step short of the full turn to avoid a
    // doubled first point: 4 segments give points at 0, 90, 180 and 270 degrees.
    float last = 2 * kPi * float(segments - 1) / float(segments);
    dl.PathArcTo(centre, radius, 0.0f, last, segments - 1);
    ConvexFilled(dl, dl._Path.Data, dl._Path.Size, col);
    dl.PathClear();
}

void UiShapes::Crescent(ImDrawList& dl, ImVec2 centre, float radius, ImVec2 innerCentre,
                        float innerRadius, float coverRadius, ImU32 col, int segments) {
    if ((col & IM_COL32_A_MASK) == 0 || radius <= 0) return;
    segments = std::clamp(segments, 8, 512);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    const float half = dl._FringeScale * 0.5f;
    auto on = [](ImVec2 c, float r, float a) {
        return ImVec2(c.x + r * std::cos(a), c.y + r * std::sin(a));
    };
    // Tests the outermost rim. With radius 50, a cover of 50 and a centre 4 pixels lower than the
    // cover's, the bottom reaches 54.5 and shows, while the top reaches 46.5 and does not.
    auto shows = [&](float a) {
        ImVec2 p = on(centre, radius + half, a);
        float dx = p.x - innerCentre.x, dy = p.y - innerCentre.y;
        return dx * dx + dy * dy > coverRadius * coverRadius;
    };
    // Each step a band from the covered disc out to the soft rim, skipped where the rim itself
    // is covered.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * float(i) / float(segments),
                    a1 = 2 * kPi * float(i + 1) / float(segments);
        // A step goes only when both ends are hidden, so one that is partly visible is still drawn
        // whole.
        if (!shows(a0) && !shows(a1)) continue;
        dl.PrimReserve(12, 6);
        const unsigned b = dl._VtxCurrentIdx;
        for (float a : {a0, a1}) {
            dl.PrimWriteVtx(on(innerCentre, innerRadius, a), uv, col);
            dl.PrimWriteVtx(on(centre, radius - half, a), uv, col);
            dl.PrimWriteVtx(on(centre, radius + half, a), uv, clear);
        }
        // Vertices 0 to 2 are inner, solid rim and clear rim at `a0`, and 3 to 5 the same at `a1`.
        // The first six indices fill the solid band, the last six the fading edge.
        for (unsigned k : {0u, 1u, 4u, 0u, 4u, 3u, 1u, 2u, 5u, 1u, 5u, 4u})
            dl.PrimWriteIdx(ImDrawIdx(b + k));
    }
}

namespace {

// A rounded box in the current texture, its vertices' uv left for the caller; returns the first
// of them.
int RoundedShape(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col, float rounding,
                 ImDrawFlags flags, bool softEdge) {
    // A position in the whole buffer, not a draw index, so it stays right even if PrimReserve
    // starts a new vertex offset.
    const int first = dl.VtxBuffer.Size;
    dl.PathRect(min, max, rounding, flags);
    if (softEdge) {
        UiShapes::ConvexFilled(dl, dl._Path.Data, dl._Path.Size, col);
    } else {
        const int n = dl._Path.Size;
        UiShapes::Triangulate(dl._Path.Data, n, Buffers().triangles);
        dl.PrimReserve(int(Buffers().triangles.size()), n);
        // Must be kept before the loop, because PrimWriteVtx advances the counter.
        const unsigned base = dl._VtxCurrentIdx;
        for (int i = 0; i < n; ++i) dl.PrimWriteVtx(dl._Path[i], ImVec2(0, 0), col);
        for (int t : Buffers().triangles) dl.PrimWriteIdx(ImDrawIdx(base + unsigned(t)));
    }
    dl.PathClear();
    return first;
}

}  // namespace

void UiShapes::ImageRounded(ImDrawList& dl, ImTextureID texture, ImVec2 min, ImVec2 max,
                            ImVec2 uvMin, ImVec2 uvMax, ImU32 col, float rounding,
                            ImDrawFlags flags, bool softEdge) {
    if ((col & IM_COL32_A_MASK) == 0) return;
    if (rounding <= 0 || (flags & ImDrawFlags_RoundCornersMask_) == ImDrawFlags_RoundCornersNone) {
        dl.AddImage(texture, min, max, uvMin, uvMax, col);
        return;
    }
    // Pushing only on a change spares a needless split into another draw command.
    const bool push = texture != dl._CmdHeader.TextureId;
    if (push) dl.PushTextureID(texture);
    const int first = RoundedShape(dl, min, max, col, rounding, flags, softEdge);
    // The picture is spread over the box; the fringe's outer ring repeats its edge texels.
    ImVec2 size(max.x - min.x, max.y - min.y), uvSize(uvMax.x - uvMin.x, uvMax.y - uvMin.y);
    ImVec2 k(size.x != 0 ? uvSize.x / size.x : 0, size.y != 0 ? uvSize.y / size.y : 0);
    // Sorted because a mirrored picture has `uvMin` above `uvMax`, and std::clamp requires its
    // lower bound first.
    ImVec2 lo(std::min(uvMin.x, uvMax.x), std::min(uvMin.y, uvMax.y));
    ImVec2 hi(std::max(uvMin.x, uvMax.x), std::max(uvMin.y, uvMax.y));
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer.Data[i];
        v.uv = ImVec2(std::clamp(uvMin.x + (v.pos.x - min.x) * k.x, lo.x, hi.x),
                      std::clamp(uvMin.y + (v.pos.y - min.y) * k.y, lo.y, hi.y));
    }
    if (push) dl.PopTextureID();
}

// Shares RoundedShape with ImageRounded but does not clamp uv, so a soft edge samples half a
// fringe beyond the mapped box. For a quarter turn, `uvAtMin` (1, 0), `uvPerX` (0, 1/w) and
// `uvPerY` (-1/h, 0) send the upper right corner to (1, 1) and the lower left to (0, 0).
void UiShapes::ImageRoundedMapped(ImDrawList& dl, ImTextureID texture, ImVec2 min, ImVec2 max,
                                  ImVec2 uvAtMin, ImVec2 uvPerX, ImVec2 uvPerY, ImU32 col,
                                  float rounding, bool softEdge) {
    if ((col & IM_COL32_A_MASK) == 0) return;
    const bool push = texture != dl._CmdHeader.TextureId;
    if (push) dl.PushTextureID(texture);
    const int first = RoundedShape(dl, min, max, col, std::max(rounding, 0.0f), 0, softEdge);
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer.Data[i];
        const float dx = v.pos.x - min.x, dy = v.pos.y - min.y;
        v.uv = ImVec2(uvAtMin.x + dx * uvPerX.x + dy * uvPerY.x,
                      uvAtMin.y + dx * uvPerX.y + dy * uvPerY.y);
    }
    if (push) dl.PopTextureID();
}

}  // namespace furrow
