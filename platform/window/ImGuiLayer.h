#pragma once
#include <imgui.h>

#include <string>
#include <thread>

#include "platform/ui/paint/TextHalos.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

struct ImFont;
struct SDL_Window;

namespace furrow {

/// Dear ImGui set up for game screens: the bundled DejaVu fonts baked at sizes that match the
/// window's scale (rebuilt when the window changes size a lot, so text stays sharp from 720p to
/// 4K), no ini file, and no input of its own: presses reach the widgets through the game's UI
/// pointer, ImGui only draws. The painters draw with its fonts through UiFonts.
class ImGuiLayer : public UiFonts {
  public:
    ImGuiLayer() = default;
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Starts baking the fonts for a drawable `height` pixels high on a thread of its own, before
    /// the window exists; Init takes them. Fonts of another scale are baked again by the first
    /// frame, as on any large change of size.
    void PrepareFonts(const std::string& fontDir, int height);
    /// `fontDir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; without them ImGui's own font is
    /// used (a warning is logged). With fonts prepared, their folder is the one given then.
    bool Init(SDL_Window* window, void* glContext, const std::string& fontDir);
    void Shutdown();

    /// Starts a UI frame for a drawable of this size (pixels).
    void BeginFrame(int width, int height);
    /// Draws what was recorded into the bound framebuffer.
    void EndFrame();
    /// Whether shapes and lines get a one-pixel soft fringe. Without it every edge is hard, and
    /// a software renderer blends none of the thin fringe triangles along each edge.
    void SetSmoothEdges(bool on);

    /// The characters baked into the atlas (ImGui's zero-ended range pairs).
    static const ImWchar* GlyphRanges();

    ImFont* Font(FontRole role, float pixelSize) const override;
    /// Screen pixels per reference pixel (height / 1080).
    float scale() const { return scale_; }
    static float ScaleFor(int height);
    const TextHalos& halos() const override { return halos_; }
    const UiShapes& shapes() const override { return shapes_; }

  private:
    void BuildFonts(float scale);
    /// Adds the fonts at `scale` to `atlas` and bakes it, outlines and corners too (no GL).
    void FillAtlas(ImFontAtlas& atlas, float scale);
    void TakePreparedFonts();
    void WarnOfMissingFonts() const;
    void DropPreparedFonts();
    /// Puts the built atlas into a texture of its own and frees ImGui's copy of the pixels.
    void UploadFontTexture();
    void DropFontTexture();

    bool ready_ = false;
    std::string fontDir_;
    float scale_ = 1;
    float builtScale_ = 0;
    unsigned fontTexture_ = 0;  // the atlas's GL texture
    static constexpr int kSizes = 6;
    ImFont* regular_[kSizes] = {};
    ImFont* bold_[kSizes] = {};
    float bakedPx_[kSizes] = {};
    TextHalos halos_;
    UiShapes shapes_;
    std::thread fontBuilder_;
    ImFontAtlas* pendingAtlas_ = nullptr;
    bool fontsMissing_ = false;  // set by the bake, told on the game's thread
};

}  // namespace furrow
