#include "platform/ui/paint/TextHalos.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

// ImGui's own copy of stb_truetype, private to this file: it sizes each halo before the atlas is
// packed, the same way the atlas sizes the glyph itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>
#pragma GCC diagnostic pop

namespace furrow {

namespace {

// Draws the halo of one glyph: what is left of the ground under the five copies of the glyph
// (moved by `copies`, whole texels, so each copy is as sharp as the glyph), as coverage.
void DrawHalo(const unsigned char* src, int stride, int gw, int gh, int marginX, int marginTop,
              const int (&copies)[5][2], unsigned char* dst, int dstW, int dstH) {
    // The glyph in a cleared frame wide enough for every copy's reach, so no read needs a check.
    int reach = 0;
    for (const auto& d : copies) reach = std::max({reach, std::abs(d[0]), std::abs(d[1])});
    const int pad = std::max(dstW - gw, dstH - gh) + reach + 1;
    const int pw = gw + 2 * pad, ph = gh + 2 * pad;
    thread_local std::vector<float> g;
    g.assign(size_t(pw) * size_t(ph), 0.0f);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            g[size_t(y + pad) * size_t(pw) + size_t(x + pad)] =
                float(src[size_t(y) * size_t(stride) + size_t(x)]) * (1.0f / 255.0f);
    thread_local std::vector<float> left;
    left.assign(size_t(dstW) * size_t(dstH), 1.0f);
    for (const auto& d : copies) {
        // Halo texel (i, j) shows glyph texel (i - marginX - dx, j - marginTop - dy).
        const int ox = pad - marginX - d[0], oy = pad - marginTop - d[1];
        for (int j = 0; j < dstH; ++j) {
            const float* row = g.data() + size_t(j + oy) * size_t(pw) + size_t(ox);
            float* out = left.data() + size_t(j) * size_t(dstW);
            for (int i = 0; i < dstW; ++i) out[i] *= 1 - TextHalos::kShade * row[i];
        }
    }
    for (int j = 0; j < dstH; ++j)
        for (int i = 0; i < dstW; ++i)
            dst[size_t(j) * size_t(stride) + size_t(i)] = static_cast<unsigned char>(
                std::lround((1 - left[size_t(j) * size_t(dstW) + size_t(i)]) * 255));
}

}  // namespace

void TextHalos::Clear() {
    pending_.clear();
    quads_.clear();
}

void TextHalos::Reserve(ImFontAtlas& atlas, const ImWchar* ranges) {
    Clear();
    for (const ImFontConfig& cfg : atlas.ConfigData) {
        if (!cfg.FontData || !cfg.DstFont || cfg.SizePixels <= 0) continue;
        const auto* data = static_cast<const unsigned char*>(cfg.FontData);
        stbtt_fontinfo info = {};
        const int offset = stbtt_GetFontOffsetForIndex(data, cfg.FontNo);
        if (offset < 0 || !stbtt_InitFont(&info, data, offset)) continue;
        const float scale = stbtt_ScaleForPixelHeight(&info, cfg.SizePixels);
        // Text starts on a whole pixel, so the copies always sat a whole number of pixels from
        // the glyphs and were as sharp as they are: the halo moves its copies whole texels too.
        const float o = OutlinePx(cfg.SizePixels);
        const int width = std::max(1, int(std::lround(o))), drop = int(std::lround(kDrop * o));
        const int shiftX = width * cfg.OversampleH, shiftY = width * cfg.OversampleV;
        const int dropY = drop * cfg.OversampleV;
        // A texel more than the farthest copy reaches, for the filtering.
        const int mx = shiftX + 1, top = shiftY + 1, bottom = std::max(shiftY, dropY) + 1;
        for (const ImWchar* r = ranges; r[0] && r[1]; r += 2)
            for (unsigned c = r[0]; c <= r[1]; ++c) {
                const int glyph = stbtt_FindGlyphIndex(&info, int(c));
                if (glyph == 0) continue;
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale * float(cfg.OversampleH),
                                                scale * float(cfg.OversampleV), 0, 0, &x0, &y0, &x1,
                                                &y1);
                if (x1 <= x0 || y1 <= y0) continue;  // a blank: nothing to outline
                const int w = x1 - x0 + cfg.OversampleH - 1, h = y1 - y0 + cfg.OversampleV - 1;
                // A clear texel all round: the atlas packs its extra rectangles edge to edge,
                // and filtering at a quad's edge reaches half a texel past it.
                const int rect = atlas.AddCustomRectRegular(w + 2 * mx + 2, h + top + bottom + 2);
                pending_.push_back(
                    {cfg.DstFont, ImWchar(c), rect, w, h, mx, top, shiftX, shiftY, dropY});
            }
    }
}

void TextHalos::Bake(ImFontAtlas& atlas) {
    quads_.clear();
    unsigned char* px = atlas.TexPixelsAlpha8;
    const int texW = atlas.TexWidth, texH = atlas.TexHeight;
    if (!px) pending_.clear();
    for (const Pending& p : pending_) {
        const ImFontGlyph* g = p.font->FindGlyphNoFallback(p.c);
        const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(p.rect);
        if (!g || !g->Visible || !r->IsPacked()) continue;
        const int gx = int(std::lround(g->U0 * float(texW))),
                  gy = int(std::lround(g->V0 * float(texH)));
        const int gw = int(std::lround(g->U1 * float(texW))) - gx;
        const int gh = int(std::lround(g->V1 * float(texH))) - gy;
        if (gw <= 0 || gh <= 0 || gw > p.width || gh > p.height) continue;
        // Pixels of the font's size per texel (oversampled fonts pack several texels a pixel).
        const float sx = (g->X1 - g->X0) / float(gw), sy = (g->Y1 - g->Y0) / float(gh);
        const int ox = p.shiftX, oy = p.shiftY;
        const int copies[5][2] = {{-ox, -oy}, {ox, -oy}, {-ox, oy}, {ox, oy}, {0, p.dropY}};
        const int hw = r->Width - 2, hh = r->Height - 2;
        for (int j = 0; j < r->Height; ++j)
            for (int i = 0; i < r->Width; ++i)
                px[size_t(r->Y + j) * size_t(texW) + size_t(r->X + i)] = 0;
        DrawHalo(px + size_t(gy) * size_t(texW) + size_t(gx), texW, gw, gh, p.marginX, p.marginTop,
                 copies, px + size_t(r->Y + 1) * size_t(texW) + size_t(r->X + 1), hw, hh);
        Quad q;
        q.x0 = g->X0 - float(p.marginX) * sx;
        q.y0 = g->Y0 - float(p.marginTop) * sy;
        q.x1 = q.x0 + float(hw) * sx;
        q.y1 = q.y0 + float(hh) * sy;
        ImVec2 uv0, uv1;
        atlas.CalcCustomRectUV(r, &uv0, &uv1);
        const float tu = (uv1.x - uv0.x) / float(r->Width), tv = (uv1.y - uv0.y) / float(r->Height);
        q.u0 = uv0.x + tu;
        q.v0 = uv0.y + tv;
        q.u1 = uv1.x - tu;
        q.v1 = uv1.y - tv;
        quads_[p.font][p.c] = q;
    }
    pending_.clear();
}

const TextHalos::Quad* TextHalos::Find(const ImFont* font, ImWchar c) const {
    auto f = quads_.find(font);
    if (f == quads_.end()) return nullptr;
    auto q = f->second.find(c);
    return q == f->second.end() ? nullptr : &q->second;
}

bool TextHalos::Has(const ImFont* font, ImWchar c) const { return Find(font, c) != nullptr; }

bool TextHalos::AddText(ImDrawList& dl, const ImFont* font, float size, ImVec2 pos, ImU32 col,
                        const char* begin, const char* end) const {
    auto f = quads_.find(font);
    if (!font || f == quads_.end() || begin >= end) return false;
    const auto& table = f->second;
    // Walk the line as ImFont::RenderText does: whole-pixel start, each glyph's advance scaled.
    struct Placed {
        const Quad* q;
        float x, y;
    };
    thread_local std::vector<Placed> placed;
    placed.clear();
    const float scale = size / font->FontSize;
    const float startX = std::floor(pos.x);
    float x = startX, y = std::floor(pos.y);
    for (const char* s = begin; s < end;) {
        unsigned int c = static_cast<unsigned char>(*s);
        if (c < 0x80) {
            ++s;
        } else {
            s += ImTextCharFromUtf8(&c, s, end);
            if (c == 0) break;
        }
        if (c == '\n') {
            x = startX;
            y += font->FontSize * scale;
            continue;
        }
        if (c == '\r') continue;
        const ImFontGlyph* g = font->FindGlyph(ImWchar(c));
        if (!g) continue;
        if (g->Visible) {
            auto q = table.find(ImWchar(g->Codepoint));
            if (q == table.end()) return false;
            placed.push_back({&q->second, x, y});
        }
        x += g->AdvanceX * scale;
    }
    dl.PrimReserve(int(placed.size()) * 6, int(placed.size()) * 4);
    for (const Placed& p : placed)
        dl.PrimRectUV(ImVec2(p.x + p.q->x0 * scale, p.y + p.q->y0 * scale),
                      ImVec2(p.x + p.q->x1 * scale, p.y + p.q->y1 * scale),
                      ImVec2(p.q->u0, p.q->v0), ImVec2(p.q->u1, p.q->v1), col);
    return true;
}

}  // namespace furrow
