#pragma once
#include <imgui.h>

#include <unordered_map>
#include <vector>

namespace furrow {

/// The dark outline and drop shadow of the game's light text, baked into the font atlas beside
/// each glyph. The outline is four copies of the text moved diagonally by the outline width and
/// one copy moved down as a shadow, all in one dark colour; a halo glyph holds what those five
/// copies leave together, so an outlined line is one extra draw over the glyphs instead of five
/// (a software renderer pays for every pixel of every copy). Lines with a character that has no
/// halo are left to the caller, who draws the copies.
class TextHalos {
  public:
    /// Outline width as a share of the font size (never under a pixel), the shadow's drop in
    /// outline widths, and the opacity of each of the five copies.
    static constexpr float kWidth = 0.06f;
    static constexpr float kDrop = 2.2f;
    static constexpr float kShade = 170.0f / 255.0f;
    /// Outline width in pixels for a font size in pixels.
    static float OutlinePx(float fontPx) { return fontPx * kWidth > 1.0f ? fontPx * kWidth : 1.0f; }

    /// Sets aside atlas room for the halos of every font already added to `atlas`, for the
    /// characters in `ranges` (pairs of first and last, ending in 0). Call before Build.
    void Reserve(ImFontAtlas& atlas, const ImWchar* ranges);
    /// Draws the halos into the built atlas (its alpha pixels, before the texture is made).
    void Bake(ImFontAtlas& atlas);
    /// Forgets every halo (the atlas is being rebuilt).
    void Clear();

    /// Adds the halo of one line of text as ImDrawList::AddText would place the glyphs (same
    /// font, size in pixels and position); `col` is the outline colour at full opacity. False,
    /// with nothing added, when a character of the line has no halo.
    bool AddText(ImDrawList& dl, const ImFont* font, float size, ImVec2 pos, ImU32 col,
                 const char* begin, const char* end) const;
    /// Whether a character of a font has a baked halo.
    bool Has(const ImFont* font, ImWchar c) const;

    /// Where a halo lies around its glyph, in pixels of the font's own size from the pen.
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    /// The halo of a character, or null.
    const Quad* Find(const ImFont* font, ImWchar c) const;

  private:
    struct Pending {
        ImFont* font;
        ImWchar c;
        int rect;
        int width, height;  // glyph texels the room was sized for
        int marginX, marginTop;
        int shiftX, shiftY, dropY;  // where the copies sit, in texels
    };
    std::vector<Pending> pending_;
    std::unordered_map<const ImFont*, std::unordered_map<ImWchar, Quad>> quads_;
};

}  // namespace furrow
