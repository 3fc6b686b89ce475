#pragma once
#include <memory>

#include "platform/window/ServiceLayout.h"

struct ImDrawList;
struct ImFont;

namespace furrow {

class World;
class ImGuiLayer;

/// Draws the ad network's and consent form's stand-ins over the game in the window — banners as
/// small strips, a full-screen advert as a card with a close button, the consent form as a card
/// with its two answers — and lets the player press them with the mouse or a finger. Presses
/// follow the game's own buttons: an action happens when the pointer goes down and comes back up
/// on the same button.
class ServicePainter {
  public:
    explicit ServicePainter(ImGuiLayer& imgui) : imgui_(imgui) {}

    /// Records this frame's stand-ins on top of everything else ImGui draws (call between the
    /// ImGui layer's BeginFrame and EndFrame). Sizes are the frame's pixels.
    void Draw(World& world, float width, float height);

    /// Pointer events in screen pixels. Down and Up return true when the press belongs to the
    /// stand-ins (a full-screen one takes every press), so the game's UI must not see it.
    bool Down(World& world, float width, float height, float x, float y);
    void Move(World& world, float width, float height, float x, float y);
    bool Up(World& world, float width, float height, float x, float y);

  private:
    void DrawBanners(ImDrawList& dl, World& world, float width, float height, float s);
    void DrawAdvert(ImDrawList& dl, World& world, float width, float height, float s);
    void DrawConsent(ImDrawList& dl, World& world, float width, float height, float s);
    void DrawButton(ImDrawList& dl, const ScreenRect& r, const char* label, unsigned color,
                    bool held, float s);
    /// Text centred in `box` on lines broken at spaces; returns the height used (pixels).
    float DrawCentred(ImDrawList& dl, ImFont* font, float px, const ScreenRect& box,
                      const char* text, unsigned color, bool wrap);

    ImGuiLayer& imgui_;
    bool owning_ = false;  // the press in progress started on a stand-in
    ServiceLayout::Action pressed_ = ServiceLayout::Action::None;
    std::weak_ptr<BannerView> pressedBanner_;
    bool inside_ = false;  // the pointer is still over the pressed button
};

}  // namespace furrow
