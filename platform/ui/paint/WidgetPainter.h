#pragma once

struct ImDrawList;

namespace furrow {

class GlRenderer;
class UiFonts;
class World;
struct UiElement;

/// What the painters draw with in one frame: the world (for its pictures), the fonts and shapes,
/// the renderer that holds the pictures' textures, and the frame's size in pixels.
struct PaintContext {
    World& world;
    const UiFonts& fonts;
    GlRenderer& renderer;
    float frameWidth = 0, frameHeight = 0;
};

/// Draws one kind of widget in the game's style into a draw list, from the widget's model (its
/// colours, value, state) and its laid-out rectangle; it decides nothing about what is shown.
/// WidgetPainters holds one for each kind.
class WidgetPainter {
  public:
    virtual ~WidgetPainter() = default;
    virtual void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const = 0;
    /// Whether the widget is drawn with the font atlas alone (no picture of its own), so a
    /// ready-drawn skin can hold it.
    virtual bool AtlasOnly(const UiElement&) const { return true; }
};

}  // namespace furrow
