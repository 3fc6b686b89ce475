/*
 * Draws one line of frame statistics over everything else, in a dark box at the left edge of the
 * screen. Draw measures the text, Taken gathers the rectangles already in use, and Place slides
 * the box down past them. The rectangles are gathered anew for each drawn frame, so the box
 * follows the layout.
 */
#include "platform/window/FrameStatsOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/ui/ServiceLayout.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/ImGuiLayer.h"

namespace furrow {

namespace {

// Edges that only touch do not overlap, so a box moved exactly to another's bottom counts as
// clear.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

ScreenRect FrameStatsOverlay::Place(UiVec2 size, float margin, float height,
                                    const std::vector<ScreenRect>& taken) {
    ScreenRect box{margin, margin, size.x, size.y};
    // Each pass moves below everything the box meets; it only moves down, so it ends.
    for (size_t pass = 0; pass <= taken.size(); ++pass) {
        float below = box.y;
        for (const ScreenRect& t : taken)
            if (Overlap(box, t)) below = std::max(below, t.bottom() + margin);
        // With margin 8 and a strip covering y 0 to 50, the first pass moves the box from 8 to 58
        // and the second returns it.
        if (below <= box.y) return box;
        box.y = below;
        if (box.bottom() > height) break;
    }
    return {margin, margin, size.x, size.y};
}

std::vector<ScreenRect> FrameStatsOverlay::Taken(const World& world, float width, float height) {
    std::vector<ScreenRect> taken;
    // Skipped only when at least half the screen both ways: at 1280x720 a 1280x60 bar still
    // counts.
    for (const UiElement& e : UiLayout::Build(world, width, height))
        if (e.rect.width < width * 0.5f || e.rect.height < height * 0.5f) taken.push_back(e.rect);
    for (const ServiceWidgets::Strip& s : ServiceLayout::Collect(world).strips)
        taken.push_back(ServiceLayout::Strip(s, width, height));
    return taken;
}

void FrameStatsOverlay::Draw(ImGuiLayer& imgui, float width, float height, int drawCalls,
                             const World& world) const {
    if (!shown_) return;
    const float s = std::min(width / 1280.0f, height / 720.0f);
    // At 1920x1080 s is 1.5, giving 27 px; small windows stop at 12 px while the padding keeps
    // shrinking.
    const float px = std::max(12.0f, 18 * s);
    ImFont* font = imgui.Font(ImGuiLayer::FontRole::Body, px);
    if (!font) return;
    const std::string line = stats_.Line(drawCalls);
    const ImVec2 text = font->CalcTextSizeA(px, 1e9f, 0, line.c_str());
    const float pad = 6 * s;
    const ScreenRect box =
        Place({text.x + 2 * pad, text.y + 2 * pad}, 8 * s, height, Taken(world, width, height));
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.right(), box.bottom()),
                     IM_COL32(0, 0, 0, 170), 6 * s);
    dl.AddText(font, px, ImVec2(box.x + pad, box.y + pad), IM_COL32(150, 255, 150, 255),
               line.c_str());
}

}  // namespace furrow
