#pragma once
#include <memory>
#include <vector>

#include "platform/ui/UiTypes.h"
#include "platform/ui/paint/UiSkins.h"
#include "platform/ui/paint/WidgetPainters.h"

struct ImDrawList;
struct ImVec2;

namespace furrow {

class World;
class GlRenderer;
class UiFonts;
class MinimapRenderer;
struct MinimapMark;
struct UiElement;

/// Draws the game's UI widgets with Dear ImGui in the game's own style: panels and pictures with
/// rounded corners, chunky buttons with a lip that sinks when pressed, bars with a rounded fill,
/// outlined text in the bundled font, and round minimaps with their route line. Layout comes
/// from UiLayout (the 1920x1080 reference scaled to the window); each widget kind is drawn by its
/// own painter (WidgetPainters); nothing here decides what is shown or what a press does. A panel
/// or button and the labels on it go to the screen as one ready-drawn skin while they stand still
/// (UiSkins), which a software renderer draws far faster than their layers.
class UiPainter {
  public:
    UiPainter(const UiFonts& fonts, GlRenderer& renderer);
    ~UiPainter();

    /// Records this frame's UI into ImGui's background list (call between the ImGui layer's
    /// BeginFrame and EndFrame). Sizes are the frame's pixels.
    void Draw(World& world, float width, float height);

  private:
    void DrawElement(World& world, ImDrawList& dl, const UiElement& e);
    void DrawMinimap(ImDrawList& dl, MinimapRenderer& map, const ScreenRect& r, float scale);
    /// The ground marks (squares) under the route, or the others over it; `onMap` turns a world
    /// point into a screen point of the map.
    template <class OnMap>
    void DrawMinimapMarks(ImDrawList& dl, const std::vector<MinimapMark>& marks, bool ground,
                          const OnMap& onMap, ImVec2 c, float radius, float scale);

    const UiFonts& fonts_;
    GlRenderer& renderer_;
    UiSkins skins_;
    WidgetPainters painters_;
    std::unique_ptr<ImDrawList> piece_;  // a widget and its labels, on their way to the skins
    void* skinsAtlas_ = nullptr;         // the font atlas the skins were drawn with
    float frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace furrow
