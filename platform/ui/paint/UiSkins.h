#pragma once
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/paint/SkinShelves.h"

namespace furrow {

/// Ready-drawn pictures of widgets that stand still. A button is a lip, a face, a gloss band and
/// a caption with its outline, laid over each other; a panel holds its labels: a software
/// renderer shades each pixel once per layer. A skin is such a piece drawn once, with the very
/// triangles it is made of, into a texture on the same pixel grid, so the piece then costs one
/// textured quad with every pixel shaded once, and looks the same.
///
/// A piece gets a skin when it is drawn two frames running exactly the same (a widget that
/// moves, fades or counts every frame never settles and keeps its triangles, with no drawing
/// wasted); a changed piece (a pressed button, a new time on the clock) is drawn as triangles
/// for a frame and then gets its new skin. Skins not used for a few seconds are dropped and
/// their places go to new skins (SkinShelves), so the pages hold what is drawn now. Works
/// in the window's GL context, with ImGui's OpenGL backend drawing the pieces.
///
/// Skins share a few large pages (textures) instead of a texture each: a software renderer
/// (Mesa's llvmpipe) hands its queued drawing to its threads and waits for it each time a
/// draw samples a texture it has not sampled yet in the frame, about a millisecond a skin.
class UiSkins {
  public:
    UiSkins();
    ~UiSkins();
    UiSkins(const UiSkins&) = delete;
    UiSkins& operator=(const UiSkins&) = delete;

    /// Puts `piece` into `dl`: as its skin when it has one, else as its own triangles. Only
    /// pieces drawn with `texture` alone (the font atlas, whose pixels do not change under a
    /// skin) get skins.
    void Place(ImDrawList& dl, const ImDrawList& piece, ImTextureID texture);
    /// Ends a frame: forgets stale pieces and drops skins unused for a while.
    void EndFrame();
    /// Drops every skin.
    void Clear();

    /// Copies the triangles of `piece` into `dl` (same textures, same order).
    static void Append(ImDrawList& dl, const ImDrawList& piece);

    /// Skins held, the pages (textures) they are on, and the rows of those pages.
    size_t size() const { return skins_.size(); }
    size_t pages() const { return pages_.size(); }
    int rows() const;

    /// Width and greatest height of a page in pixels: larger pieces keep their triangles.
    static constexpr int kPageSide = 2048;

  private:
    struct Skin {
        SkinShelves::Place at;
        uint64_t lastUsed = 0;
    };
    struct PageTexture {
        unsigned texture = 0;
        int height = 0;  // rows: it grows with the page's shelves, up to kPageSide
    };
    /// A place for a w x h skin on a page texture tall enough for it; false when the pages
    /// are full of skins in use this frame.
    bool Allocate(int w, int h, SkinShelves::Place& at);
    /// Makes page texture `page` `rows` tall, keeping its skins.
    void Grow(PageTexture& page, int rows);
    static unsigned NewPageTexture(int height);
    /// An RGBA texture sampled texel for texel (a page, or the sheet skins are drawn on).
    static unsigned NewSheetTexture(int width, int height);
    bool Make(const ImDrawList& piece, ImVec2 origin, const SkinShelves::Place& at);

    std::unordered_map<std::string, Skin> skins_;
    std::unordered_map<std::string, uint64_t> seen_;  // pieces drawn without a skin, by frame
    SkinShelves shelves_;
    std::vector<PageTexture> pages_;
    // Outgrown page textures: drawn with this frame (retired_), and last frame (dropAtEnd_).
    std::vector<unsigned> retired_, dropAtEnd_;
    std::unique_ptr<ImDrawList> scratch_;
    unsigned fbo_ = 0, pageFbo_ = 0;  // onto the sheet; onto a page, to copy into it
    unsigned sheet_ = 0;              // where a new skin is drawn before it goes to its page
    int sheetWidth_ = 0, sheetHeight_ = 0;
    uint64_t frame_ = 1;
    long madeThisFrame_ = 0;  // pixels
};

}  // namespace furrow
