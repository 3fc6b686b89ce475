/*
 * Draws a text widget line by line into an ImGui draw list. Paint settles the pixel size and font,
 * has Lines split the translated text, then places the block vertically and each line horizontally
 * in the widget's box. Wrapping and drawing share the same size, role and box width, so the breaks
 * fit the glyphs that are drawn. Each line's outline is recorded before its text, which therefore
 * lies on top.
 */
#include "platform/ui/paint/TextPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/i18n/Translator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/TextHalos.h"
#include "platform/ui/paint/UiFonts.h"

namespace furrow {

using paint::Col;
using paint::V;

std::vector<std::string> TextPainter::Lines(const UiFonts& fonts, const std::string& text,
                                            float fontPx, bool bold, bool wrap, float width) {
    ImFont* font = fonts.Font(bold ? UiFonts::FontRole::Heading : UiFonts::FontRole::Body, fontPx);
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets a text ending in a newline yield a last empty line: for "a\n", start reaches 2,
    // equal to the size, and substr gives "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || !font) {
            lines.push_back(para);
        } else {
            const char* b = para.c_str();
            const char* e = b + para.size();
            // The loop below adds nothing for an empty paragraph, so its blank line is kept here.
            if (b == e) lines.emplace_back();
            while (b < e) {
                const char* cut = font->CalcWordWrapPositionA(fontPx / font->FontSize, b, e, width);
                if (cut == b) cut = b + 1;  // a word wider than the box still moves on
                std::string line(b, cut);
                while (!line.empty() && line.back() == ' ') line.pop_back();
                // Trailing spaces are gone by now, so centred and right-aligned lines are measured
                // by their visible text.
                lines.push_back(line);
                b = cut;
                while (b < e && *b == ' ') ++b;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void TextPainter::Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const {
    auto* t = static_cast<Text*>(e.widget);
    if (t->text().empty() || t->color.a <= 0) return;
    const UiFonts& fonts = context.fonts;
    const ScreenRect& r = e.rect;
    float px = std::max(6.0f, t->fontSize * e.scale);
    ImFont* font = fonts.Font(t->bold ? UiFonts::FontRole::Heading : UiFonts::FontRole::Body, px);
    if (!font) return;
    std::vector<std::string> lines =
        Lines(fonts, Translator::Shown(t->text()), px, t->bold, t->wrap, r.width);
    float lineH = px * 1.15f;
    float total = lineH * float(lines.size());
    float y = r.y;
    // Text taller than its box spills equally past both edges here, but only past the top when
    // aligned to the bottom.
    if (t->verticalAlignment == TextVerticalAlign::Middle) y = r.y + (r.height - total) * 0.5f;
    if (t->verticalAlignment == TextVerticalAlign::Bottom) y = r.bottom() - total;
    // Light text gets a dark outline, dark text none: readable over a bright scene either way.
    float lum = 0.3f * t->color.r + 0.59f * t->color.g + 0.11f * t->color.b;
    // Pure green (0.59) gets an outline, mid grey (0.5) does not.
    bool outline = lum > 0.55f;
    float o = TextHalos::OutlinePx(px);
    for (const std::string& line : lines) {
        ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, line.c_str());
        float x = r.x;
        if (t->alignment == TextAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
        if (t->alignment == TextAlign::Right) x = r.right() - size.x;
        // Centres the font size in the taller line: at 20 pixels lineH is 23, so the text starts
        // 1.5 lower.
        float ly = y + (lineH - px) * 0.5f;
        // The outline as one halo per glyph where the atlas has them, else as the copies the
        // halos stand for.
        if (outline && !fonts.halos().AddText(dl, font, px, V(x, ly),
                                              IM_COL32(20, 28, 36, int(255 * t->color.a)),
                                              line.c_str(), line.c_str() + line.size())) {
            ImU32 shadow =
                IM_COL32(20, 28, 36, int(std::lround(255 * TextHalos::kShade * t->color.a)));
            // Four diagonal copies make the outline; one lower copy a drop shadow.
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks left or right, bit 1 up or down, so four passes reach all four
                // corners.
                float dx = (k & 1) ? o : -o, dy = (k & 2) ? o : -o;
                dl.AddText(font, px, V(x + dx, ly + dy), shadow, line.c_str());
            }
            dl.AddText(font, px, V(x, ly + o * TextHalos::kDrop), shadow, line.c_str());
        }
        dl.AddText(font, px, V(x, ly), Col(t->color), line.c_str());
        y += lineH;
    }
}

}  // namespace furrow
