/*
 * Draws the current notices as centred strips stacked from the top of the window on ImGui's
 * foreground list. Each pass translates a notice, measures it, shrinks it if too wide, then draws
 * shadow, box and text, and moves y below that strip for the next one.
 */
#include "platform/ui/paint/NoticePainter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/core/PlayerNotice.h"
#include "platform/i18n/Translator.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {

void NoticePainter::Draw(const UiFonts& fonts, float width, float height) {
    const std::vector<std::string> notices = PlayerNotice::Current();
    if (notices.empty()) return;
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    // The tighter axis decides the scale, so a 1920x720 window gives 1, not 1.5.
    const float s = std::min(width / 1280.0f, height / 720.0f);
    float y = 12 * s;
    for (const std::string& english : notices) {
        const std::string text = Translator::Shown(english);
        float px = 24 * s;
        ImFont* font = fonts.Font(UiFonts::FontRole::Heading, px);
        if (!font) return;
        ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, text.c_str());
        // A long notice shrinks to fit rather than running off the screen.
        const float room = width - 64 * s;
        if (size.x > room) {
            // At scale 1 in a 1280 window, room is 1216, so text 2432 wide drops from 24 to 12
            // pixels. It is measured again because the box and centring use the new size.
            px *= room / size.x;
            size = font->CalcTextSizeA(px, 1e9f, 0, text.c_str());
        }
        const float padX = 22 * s, padY = 12 * s;
        const float x0 = (width - size.x) * 0.5f - padX, x1 = (width + size.x) * 0.5f + padX;
        const float y1 = y + size.y + 2 * padY;
        dl.AddRectFilled(ImVec2(x0 + 3 * s, y + 4 * s), ImVec2(x1 + 3 * s, y1 + 4 * s),
                         IM_COL32(0, 0, 0, 80), 12 * s);
        dl.AddRectFilled(ImVec2(x0, y), ImVec2(x1, y1), IM_COL32(0xB0, 0x2A, 0x1E, 240), 12 * s);
        dl.AddText(font, px, ImVec2(x0 + padX, y + padY), IM_COL32(255, 255, 255, 255),
                   text.c_str());
        y = y1 + 10 * s;
    }
}

}  // namespace furrow
