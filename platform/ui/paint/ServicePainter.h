#pragma once
#include "platform/ui/ServiceLayout.h"

struct ImDrawList;
struct ImFont;

namespace furrow {

class World;
class UiFonts;

/// Draws what the world's services show over the game (ServiceWidgets) in the window -- strips
/// such as banners, cards such as a full-screen advert or the consent form -- and lets the
/// player press them with the mouse or a finger. Presses follow the game's own buttons: a press
/// happens when the pointer goes down and comes back up on the same button.
class ServicePainter {
  public:
    explicit ServicePainter(const UiFonts& fonts) : fonts_(fonts) {}

    /// Records this frame's widgets on top of everything else ImGui draws (call between the
    /// ImGui layer's BeginFrame and EndFrame). Sizes are the frame's pixels.
    void Draw(World& world, float width, float height);

    /// Pointer events in screen pixels. Down and Up return true when the press belongs to the
    /// widgets (a card takes every press), so the game's UI must not see it.
    bool Down(World& world, float width, float height, float x, float y);
    void Move(World& world, float width, float height, float x, float y);
    bool Up(World& world, float width, float height, float x, float y);

  private:
    void DrawStrip(ImDrawList& dl, const ServiceWidgets::Strip& strip, float width, float height,
                   float s);
    void DrawCard(ImDrawList& dl, const ServiceWidgets::Card& card, float width, float height,
                  float s);
    void DrawButton(ImDrawList& dl, const ScreenRect& r, const char* label, unsigned color,
                    bool held, float s);
    /// Text centred in `box` on lines broken at spaces; returns the height used (pixels).
    float DrawCentred(ImDrawList& dl, ImFont* font, float px, const ScreenRect& box,
                      const char* text, unsigned color, bool wrap);
    /// The press in progress is over this hit (and still held there).
    bool Holding(ServiceLayout::Hit::Kind kind, const void* target, size_t index) const;

    const UiFonts& fonts_;
    bool owning_ = false;         // the press in progress started on a widget
    ServiceLayout::Hit pressed_;  // what it started on (None when on nothing pressable)
    bool inside_ = false;         // the pointer is still over the pressed button
};

}  // namespace furrow
