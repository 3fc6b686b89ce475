/*
 * Draw walks the commands of a draw list and hands each index triple to Triangle, which finds the
 * covered pixels, interpolates colour and uv, scales alpha by what Sample reads from the atlas and
 * blends the result into rgba. Triangles land on top of whatever the picture already holds, so
 * their order matters and repeated Draw calls add up. The comparison functions walk both pixel
 * arrays by the length of the first, so both pictures must have the same size.
 */
#pragma once
// Draws ImGui draw lists on the CPU the way the GPU blends them (pixel centres, shared edges
// drawn once, bilinear atlas, "over" blending), so two ways of drawing the same thing can be
// compared pixel by pixel without a window.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace furrow::test {

struct DrawListPicture {
    int width = 0, height = 0;
    std::vector<float> rgba;  // premultiplied, rows from the top

    DrawListPicture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0.0f) {}

    float Alpha(int x, int y) const {
        return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
    }
    /// Straight colour channel (0..1) of a pixel.
    float Channel(int x, int y, int c) const {
        const float a = Alpha(x, y);
        // Stored colour is already multiplied by alpha, so dividing recovers it: 0.25 stored at
        // alpha 0.5 reads as 0.5. An untouched pixel has alpha 0 and reads as 0 instead of
        // dividing by zero.
        return a > 0 ? rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)] / a : 0.0f;
    }

    /// Draws every triangle of `dl`, sampling `alpha` (the font atlas, `aw` x `ah`) as texture.
    void Draw(const ImDrawList& dl, const unsigned char* alpha, int aw, int ah) {
        for (const ImDrawCmd& cmd : dl.CmdBuffer) {
            if (cmd.UserCallback) continue;
            for (unsigned e = 0; e + 2 < cmd.ElemCount; e += 3) {
                const ImDrawIdx* i = dl.IdxBuffer.Data + cmd.IdxOffset + e;
                // Index values count from the command's own VtxOffset, not from the start of the
                // vertex buffer.
                Triangle(dl.VtxBuffer[int(cmd.VtxOffset + i[0])],
                         dl.VtxBuffer[int(cmd.VtxOffset + i[1])],
                         dl.VtxBuffer[int(cmd.VtxOffset + i[2])], alpha, aw, ah);
            }
        }
    }

    /// Largest difference of any channel (premultiplied) between two pictures.
    static float MaxDifference(const DrawListPicture& a, const DrawListPicture& b) {
        float d = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            d = std::max(d, std::fabs(a.rgba[i] - b.rgba[i]));
        return d;
    }
    /// Mean difference of alpha over pixels either picture covers.
    static float MeanAlphaDifference(const DrawListPicture& a, const DrawListPicture& b) {
        double sum = 0;
        long n = 0;
        // Starts at 3 and steps by 4 to visit alpha values only. Pixels empty in both pictures are
        // left out, so a large blank area does not dilute the mean.
        for (size_t i = 3; i < a.rgba.size(); i += 4)
            if (a.rgba[i] > 0 || b.rgba[i] > 0) {
                sum += std::fabs(a.rgba[i] - b.rgba[i]);
                ++n;
            }
        return n ? float(sum / double(n)) : 0.0f;
    }

  private:
    static float Sample(const unsigned char* alpha, int aw, int ah, float u, float v) {
        // Texel centres sit at half positions: u = 0.5 / aw gives tx = 0, which is texel 0 with no
        // share of its neighbour.
        const float tx = u * float(aw) - 0.5f, ty = v * float(ah) - 0.5f;
        const int x0 = int(std::floor(tx)), y0 = int(std::floor(ty));
        const float fx = tx - float(x0), fy = ty - float(y0);
        auto at = [&](int x, int y) {
            // Wraps around the atlas. The remainder of a negative number is negative in C++, hence
            // the second step: -1 in a width of 512 becomes -1 + 512 = 511.
            x = ((x % aw) + aw) % aw;
            y = ((y % ah) + ah) % ah;
            return float(alpha[size_t(y) * size_t(aw) + size_t(x)]) / 255.0f;
        };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
        return top + (bottom - top) * fy;
    }

    // The corners are taken by value because b and c may be swapped below.
    void Triangle(ImDrawVert a, ImDrawVert b, ImDrawVert c, const unsigned char* alpha, int aw,
                  int ah) {
        // Twice the signed area of p, q and the point; its sign tells on which side of the line
        // the point lies.
        auto edge = [](ImVec2 p, ImVec2 q, float x, float y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        float area = edge(a.pos, b.pos, c.pos.x, c.pos.y);
        // A triangle without area covers nothing, and the weights below divide by area.
        if (std::fabs(area) < 1e-9f) return;
        // Either winding is accepted. Swapping whole vertices keeps uv and colour with their
        // corner, and afterwards inside means that all three edge values are positive.
        if (area < 0) {
            std::swap(b, c);
            area = -area;
        }
        // Decides who owns a centre lying exactly on an edge. Two neighbours run their shared edge
        // in opposite directions, so this holds for just one of them and the pixel is blended
        // once.
        auto topLeft = [](ImVec2 p, ImVec2 q) {
            return q.y - p.y < 0 || (q.y == p.y && q.x - p.x > 0);
        };
        const bool t0 = topLeft(b.pos, c.pos), t1 = topLeft(c.pos, a.pos),
                   t2 = topLeft(a.pos, b.pos);
        auto col = [](ImU32 v, int k) { return float((v >> (8 * k)) & 0xFF) / 255.0f; };
        // Finds the first column whose centre is not left of the triangle: a left end of 2.3 gives
        // ceil(1.8) = 2, centre 2.5. The right end works the same way with floor, and both are
        // clipped to the picture.
        const int i0 = std::max(0, int(std::ceil(std::min({a.pos.x, b.pos.x, c.pos.x}) - 0.5f)));
        const int i1 =
            std::min(width - 1, int(std::floor(std::max({a.pos.x, b.pos.x, c.pos.x}) - 0.5f)));
        const int j0 = std::max(0, int(std::ceil(std::min({a.pos.y, b.pos.y, c.pos.y}) - 0.5f)));
        const int j1 =
            std::min(height - 1, int(std::floor(std::max({a.pos.y, b.pos.y, c.pos.y}) - 0.5f)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float x = float(i) + 0.5f, y = float(j) + 0.5f;
                const float w0 = edge(b.pos, c.pos, x, y), w1 = edge(c.pos, a.pos, x, y),
                            w2 = edge(a.pos, b.pos, x, y);
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !t0) || (w1 == 0 && !t1) || (w2 == 0 && !t2)) continue;
                // Each weight belongs to the corner opposite its edge, and the three add up to 1.
                const float la = w0 / area, lb = w1 / area, lc = w2 / area;
                const float u = la * a.uv.x + lb * b.uv.x + lc * c.uv.x;
                const float v = la * a.uv.y + lb * b.uv.y + lc * c.uv.y;
                const float s = (la * col(a.col, 3) + lb * col(b.col, 3) + lc * col(c.col, 3)) *
                                Sample(alpha, aw, ah, u, v);
                float* p = &rgba[(size_t(j) * size_t(width) + size_t(i)) * 4];
                for (int k = 0; k < 3; ++k)
                    p[k] = p[k] * (1 - s) +
                           (la * col(a.col, k) + lb * col(b.col, k) + lc * col(c.col, k)) * s;
                p[3] = p[3] * (1 - s) + s;
            }
    }
};

}  // namespace furrow::test
