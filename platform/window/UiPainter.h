#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"
#include "platform/window/UiSkins.h"

struct ImDrawList;
struct ImVec2;

namespace furrow {

class World;
class GlRenderer;
class ImGuiLayer;
class MinimapRenderer;
struct MinimapMark;
struct UiElement;

/// Draws the game's UI widgets with Dear ImGui in the game's own style: panels and pictures with
/// rounded corners, chunky buttons with a lip that sinks when pressed, bars with a rounded fill,
/// outlined text in the bundled font, and round minimaps with their route line. Layout comes
/// from UiLayout (the 1920x1080 reference scaled to the window); nothing here decides what is
/// shown or what a press does. A panel or button and the labels on it go to the screen as one
/// ready-drawn skin while they stand still (UiSkins), which a software renderer draws far
/// faster than their layers.
class UiPainter {
  public:
    UiPainter(ImGuiLayer& imgui, GlRenderer& renderer);
    ~UiPainter();

    /// Records this frame's UI into ImGui's background list (call between the ImGui layer's
    /// BeginFrame and EndFrame). Sizes are the frame's pixels.
    void Draw(World& world, float width, float height);

    /// Lines of `text` as they are drawn in a box `width` pixels wide (breaking at spaces when
    /// `wrap`), for a font size in pixels. Exposed for layout checks.
    std::vector<std::string> Lines(const std::string& text, float fontPx, bool bold, bool wrap,
                                   float width) const;

  private:
    void DrawElement(World& world, ImDrawList& dl, const UiElement& e);
    void DrawMinimap(ImDrawList& dl, MinimapRenderer& map, const ScreenRect& r, float scale);
    /// The ground marks (squares) under the route, or the others over it; `onMap` turns a world
    /// point into a screen point of the map.
    template <class OnMap>
    void DrawMinimapMarks(ImDrawList& dl, const std::vector<MinimapMark>& marks, bool ground,
                          const OnMap& onMap, ImVec2 c, float radius, float scale);
    void DrawText(ImDrawList& dl, const UiElement& e);

    ImGuiLayer& imgui_;
    GlRenderer& renderer_;
    UiSkins skins_;
    std::unique_ptr<ImDrawList> piece_;  // a widget and its labels, on their way to the skins
    void* skinsAtlas_ = nullptr;         // the font atlas the skins were drawn with
    float frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace furrow
