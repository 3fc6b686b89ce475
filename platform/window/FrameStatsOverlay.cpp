/*
 * Writes one line of frame statistics over a dark box in ImGui's foreground draw list, so it lies
 * above ImGui's windows and needs a frame in progress.
 */
#include "platform/window/FrameStatsOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/window/ImGuiLayer.h"

namespace furrow {

void FrameStatsOverlay::Draw(ImGuiLayer& imgui, float width, float height, int drawCalls) const {
    if (!shown_) return;
    // The tighter side sets the scale: 1920x720 gives min(1.5, 1) = 1 and 18-pixel text. Below two
    // thirds the text stays at 12 pixels while the offsets keep shrinking.
    const float s = std::min(width / 1280.0f, height / 720.0f);
    const float px = std::max(12.0f, 18 * s);
    ImFont* font = imgui.Font(ImGuiLayer::FontRole::Body, px);
    if (!font) return;
    const std::string line = stats_.Line(drawCalls);
    const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, line.c_str());
    // Below the top-left banner slot, so an advert does not hide it.
    const float x = 8 * s, y = 64 * s, pad = 6 * s;
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.AddRectFilled(ImVec2(x, y), ImVec2(x + size.x + 2 * pad, y + size.y + 2 * pad),
                     IM_COL32(0, 0, 0, 170), 6 * s);
    dl.AddText(font, px, ImVec2(x + pad, y + pad), IM_COL32(150, 255, 150, 255), line.c_str());
}

}  // namespace furrow
