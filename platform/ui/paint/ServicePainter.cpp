/*
 * Draws strips and cards into ImGui's foreground list, and turns a press on one of them into a
 * ServiceLayout::Press call. Draw, Down, Move and Up each collect the widgets afresh and take
 * rectangles and hits from ServiceLayout, so they must be given the same width and height for a
 * press to land on what is shown. Down stores the press in `owning_`, `pressed_` and `inside_`,
 * Move updates `inside_`, and Up clears all three and acts if the release is over the same target.
 * Drawing sees that state through Holding, which picks the held look.
 */
#include "platform/ui/paint/ServicePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/i18n/Translator.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {

namespace {

using Kind = ServiceLayout::Hit::Kind;

// The game's dialog colours: cream cards, dark brown writing, green for going on.
constexpr ImU32 kBackdrop = IM_COL32(12, 16, 20, 200);
constexpr ImU32 kCard = IM_COL32(0xF4, 0xE9, 0xD0, 255);
constexpr ImU32 kInk = IM_COL32(0x3B, 0x2A, 0x14, 255);
constexpr ImU32 kSoftInk = IM_COL32(0x3B, 0x2A, 0x14, 225);
constexpr ImU32 kGreen = IM_COL32(0x5C, 0x9E, 0x31, 255);
constexpr ImU32 kBlue = IM_COL32(0x4F, 0x7C, 0xA8, 255);
constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 70);

using paint::V;

// Multiplies red, green and blue by `k`, clamped to 0..255 and cut to whole numbers, and keeps the
// alpha bits as they are. With 0.62, the red of `kGreen` goes from 92 to 57.
ImU32 Scaled(ImU32 c, float k) {
    auto ch = [&](int shift) {
        return ImU32(std::clamp(float((c >> shift) & 0xFF) * k, 0.0f, 255.0f)) << shift;
    };
    return ch(IM_COL32_R_SHIFT) | ch(IM_COL32_G_SHIFT) | ch(IM_COL32_B_SHIFT) |
           (c & IM_COL32_A_MASK);
}

/// A press ends where it began: on the same answer of the same card, or on the same strip.
bool SameTarget(const ServiceLayout::Hit& a, const ServiceLayout::Hit& b) {
    return a.kind == b.kind && a.target == b.target &&
           (a.kind != Kind::Answer || a.index == b.index);
}

}  // namespace

void ServicePainter::Draw(World& world, float width, float height) {
    if (width <= 0 || height <= 0) return;
    const ServiceWidgets widgets = ServiceLayout::Collect(world);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float s = ServiceLayout::Scale(width, height);
    // Strips lie under the cards, as on a phone.
    for (const auto& strip : widgets.strips) DrawStrip(*dl, strip, width, height, s);
    // Each card has its own scale, where the strips share `s`. Later cards are drawn over earlier
    // ones, backdrop included, so the last in the list is the one in full view.
    for (const auto& card : widgets.cards)
        DrawCard(*dl, card, width, height, ServiceLayout::CardScale(card, width, height));
}

// Compares the press in progress by address and, for answers, by index too. The widgets are
// collected anew for each frame, so an id must keep its address while the press lasts, or the held
// look is lost.
bool ServicePainter::Holding(Kind kind, const void* target, size_t index) const {
    return inside_ && pressed_.kind == kind && pressed_.target == target &&
           (kind != Kind::Answer || pressed_.index == index);
}

void ServicePainter::DrawStrip(ImDrawList& dl, const ServiceWidgets::Strip& strip, float width,
                               float height, float s) {
    const ScreenRect r = ServiceLayout::Strip(strip, width, height);
    const float rad = std::min(10 * s, r.height * 0.5f);
    const bool down = Holding(Kind::Strip, strip.id, 0);
    fonts_.shapes().RectFilled(dl, V(r.x, r.y + 3 * s), V(r.right(), r.bottom() + 3 * s), kShadow,
                               rad);
    fonts_.shapes().RectFilled(
        dl, V(r.x, r.y), V(r.right(), r.bottom()),
        down ? IM_COL32(0xDD, 0xD2, 0xB8, 255) : IM_COL32(0xFA, 0xF6, 0xEC, 255), rad);
    dl.AddRect(V(r.x, r.y), V(r.right(), r.bottom()), IM_COL32(0x8B, 0x5A, 0x2B, 200), rad, 0,
               std::max(1.0f, 2 * s));
    if (!strip.tag.empty()) {
        // A small tag in the corner, as real banners carry.
        const float tag = std::min(r.height * 0.4f, 22 * s);
        ImFont* tagFont = fonts_.Font(UiFonts::FontRole::Heading, tag * 0.75f);
        // As wide as the word needs in the language shown ("Ad", "Anzeige"), within the strip.
        const std::string shown = Translator::Shown(strip.tag);
        const float textW =
            tagFont ? tagFont->CalcTextSizeA(tag * 0.75f, 1e9f, 0, shown.c_str()).x : 0;
        // At scale 1 a strip 100 high has a tag 22 high: at least 35.2 wide, else the word plus
        // 13.2 for its margins, and no wider than half the strip.
        const float tagW = std::min(std::max(tag * 1.6f, textW + tag * 0.6f), r.width * 0.5f);
        fonts_.shapes().RectFilled(dl, V(r.x, r.y), V(r.x + tagW, r.y + tag),
                                   IM_COL32(0xE8, 0xC5, 0x47, 255), rad,
                                   ImDrawFlags_RoundCornersTopLeft);
        DrawCentred(dl, tagFont, tag * 0.75f, {r.x, r.y, tagW, tag}, strip.tag.c_str(), kInk,
                    false);
    }
    const float px = std::min(r.height * 0.45f, 30 * s);
    DrawCentred(dl, fonts_.Font(UiFonts::FontRole::Heading, px), px, r, strip.label.c_str(), kInk,
                false);
}

void ServicePainter::DrawCard(ImDrawList& dl, const ServiceWidgets::Card& card, float width,
                              float height, float s) {
    fonts_.shapes().RectFilled(dl, V(0, 0), V(width, height), kBackdrop, 0);
    const ScreenRect box = ServiceLayout::Card(card, width, height);
    const std::vector<ScreenRect> answers = ServiceLayout::Answers(card, width, height);
    const float rad = std::min(36 * s, box.height * 0.2f);
    fonts_.shapes().RectFilled(dl, V(box.x, box.y + 10 * s), V(box.right(), box.bottom() + 10 * s),
                               kShadow, rad);
    fonts_.shapes().RectFilled(dl, V(box.x, box.y), V(box.right(), box.bottom()), kCard, rad);

    const float pad = card.padding * s;
    float y = box.y + pad;
    const float titlePx = 64 * s, bodyPx = 36 * s;
    // DrawCentred returns the height it used, so `y` moves to just under the title: by 76.8 at
    // scale 1, or by 0 for an empty title.
    y += DrawCentred(dl, fonts_.Font(UiFonts::FontRole::Title, titlePx), titlePx,
                     {box.x + pad, y, box.width - 2 * pad, titlePx * 1.2f}, card.title.c_str(),
                     kInk, false);
    // Everything between the title and the answers ends this far above them.
    const float foot = answers.empty() ? box.bottom() - pad : answers[0].y;

    if (!card.body.empty()) {
        y += 30 * s;
        DrawCentred(dl, fonts_.Font(UiFonts::FontRole::Body, bodyPx), bodyPx,
                    {box.x + pad, y, box.width - 2 * pad, foot - 30 * s - y}, card.body.c_str(),
                    kSoftInk, true);
    }

    // Reserved before the picture is sized, so that the picture ends above the status block. At
    // scale 1 the status runs from `foot` - 130 to `foot` - 20 and the picture stops at `foot` -
    // 140, a gap of 10.
    const float statusH = card.status.empty() ? 0 : 110 * s;
    if (!card.picture.empty()) {
        // A sky-blue picture with a field line, standing in for the advert's creative.
        ScreenRect pic{box.x + pad, y + 16 * s, box.width - 2 * pad,
                       foot - statusH - 30 * s - (y + 16 * s)};
        // On a short card the height left over can be tiny or negative, and then the picture is
        // left out.
        if (pic.height > 20 * s) {
            const float pr = std::min(24 * s, pic.height * 0.25f);
            fonts_.shapes().RectFilled(dl, V(pic.x, pic.y), V(pic.right(), pic.bottom()),
                                       IM_COL32(0x8F, 0xC9, 0xF0, 255), pr);
            fonts_.shapes().RectFilled(
                dl, V(pic.x, pic.y + pic.height * 0.62f), V(pic.right(), pic.bottom()),
                IM_COL32(0x6D, 0xBE, 0x45, 255), pr, ImDrawFlags_RoundCornersBottom);
            fonts_.shapes().CircleFilled(
                dl, V(pic.right() - pic.height * 0.25f, pic.y + pic.height * 0.25f),
                pic.height * 0.12f, IM_COL32(0xFF, 0xE0, 0x7A, 255), 32);
            const float px = std::min(48 * s, pic.height * 0.2f);
            DrawCentred(dl, fonts_.Font(UiFonts::FontRole::Heading, px), px,
                        {pic.x, pic.y, pic.width, pic.height * 0.62f}, card.picture.c_str(), kInk,
                        false);
        }
    }

    if (!card.status.empty()) {
        ImFont* body = fonts_.Font(UiFonts::FontRole::Heading, bodyPx);
        ScreenRect status{box.x + pad, foot - statusH - 20 * s, box.width - 2 * pad, statusH};
        DrawCentred(dl, body, bodyPx, {status.x, status.y, status.width, bodyPx * 1.3f},
                    card.status.c_str(), card.statusDone ? IM_COL32(0x3E, 0x7A, 0x1E, 255) : kInk,
                    true);
        // A negative progress means no bar; above 1 it counts as full.
        if (card.progress >= 0) {
            const float t = std::min(card.progress, 1.0f);
            const float barH = 26 * s, barW = std::min(status.width, 760 * s);
            const float bx = status.x + (status.width - barW) * 0.5f,
                        by = status.bottom() - barH - 8 * s;
            fonts_.shapes().RectFilled(dl, V(bx, by), V(bx + barW, by + barH),
                                       IM_COL32(0xD9, 0xC9, 0xA6, 255), barH * 0.5f);
            // The fill is at least as wide as the bar is high, so its round ends keep their shape:
            // at scale 1 on a bar 760 wide, 1% would be 7.6 and becomes 26. At 0 nothing is
            // filled.
            if (t > 0)
                fonts_.shapes().RectFilled(dl, V(bx, by),
                                           V(bx + std::max(barH, barW * t), by + barH), kGreen,
                                           barH * 0.5f);
        }
    }

    // Rectangles and answers are paired by index, and Holding is asked with that same index, so
    // ServiceLayout::Answers must keep the order of `card.answers`.
    for (size_t i = 0; i < answers.size(); ++i) {
        const ServiceWidgets::Answer& a = card.answers[i];
        DrawButton(dl, answers[i], a.label.c_str(), a.primary ? kGreen : kBlue,
                   Holding(Kind::Answer, card.id, i), s);
    }
}

void ServicePainter::DrawButton(ImDrawList& dl, const ScreenRect& r, const char* label,
                                unsigned color, bool held, float s) {
    // The game's chunky button: a dark lip below a face that sinks into it while held.
    const float rad = std::min(28 * s, r.height * 0.5f);
    // While held the face sinks by 70% of the lip, so a thin edge still shows: at scale 1 it drops
    // 5.6 of 8 and leaves 2.4. The lip is at least 2 pixels, which keeps it visible at small
    // scales.
    const float lip = std::max(2.0f, 8 * s), sink = held ? lip * 0.7f : 0;
    const ImU32 face = held ? Scaled(color, 0.85f) : color;
    fonts_.shapes().RectFilled(dl, V(r.x, r.y + lip), V(r.right(), r.bottom()),
                               Scaled(color, 0.62f), rad);
    const ScreenRect f{r.x, r.y + sink, r.width, r.height - lip};
    fonts_.shapes().RectFilled(dl, V(f.x, f.y), V(f.right(), f.bottom()), face, rad);
    fonts_.shapes().RectFilled(
        dl, V(f.x + 3 * s, f.y + 3 * s), V(f.right() - 3 * s, f.y + f.height * 0.48f),
        IM_COL32(255, 255, 255, 45), std::max(0.0f, rad - 3 * s), ImDrawFlags_RoundCornersTop);
    float px = std::min(44 * s, f.height * 0.45f);
    ImFont* font = fonts_.Font(UiFonts::FontRole::Button, px);
    if (font) {
        // A long answer ("Do not consent", or its translation) on a narrow card: smaller
        // writing, not writing past the button's edges.
        const std::string shown = Translator::Shown(label);
        const float room = f.width - 2 * std::max(rad * 0.5f, 8 * s);
        const float wide = font->CalcTextSizeA(px, 1e9f, 0, shown.c_str()).x;
        // Text width grows in step with its size, so one scaling is enough: 300 wide in 240 of
        // room takes 44 down to 35.2. The font is then asked for again at the new size.
        if (wide > room && room > 0) {
            px *= room / wide;
            font = fonts_.Font(UiFonts::FontRole::Button, px);
        }
    }
    // A dark copy underneath keeps white writing readable on the lighter faces.
    DrawCentred(dl, font, px, {f.x, f.y + 2 * s, f.width, f.height}, label, IM_COL32(0, 0, 0, 90),
                false);
    DrawCentred(dl, font, px, f, label, IM_COL32_WHITE, false);
}

// Translates `text` itself, so callers pass it untranslated. Without a font, a text or a positive
// size it draws nothing and returns 0, so a caller adding the result to its position stays where
// it was.
float ServicePainter::DrawCentred(ImDrawList& dl, ImFont* font, float px, const ScreenRect& box,
                                  const char* text, unsigned color, bool wrap) {
    if (!font || !text || px <= 0) return 0;
    const std::string shown = Translator::Shown(text);
    const char* b = shown.c_str();
    const char* end = b + shown.size();
    std::vector<std::pair<const char*, const char*>> lines;
    while (b < end) {
        const char* cut =
            wrap ? font->CalcWordWrapPositionA(px / font->FontSize, b, end, box.width) : end;
        if (cut == b) cut = b + 1;  // a word wider than the box still moves on
        // Spaces at a break are dropped from both sides; counted in the width, they would push the
        // line off centre.
        const char* e = cut;
        while (e > b && e[-1] == ' ') --e;
        lines.emplace_back(b, e);
        b = cut;
        while (b < end && *b == ' ') ++b;
    }
    const float lineH = px * 1.2f, total = lineH * float(lines.size());
    // Two lines at size 36 make 86.4, so in a box 200 high they start 56.8 down. Text taller than
    // the box starts at its top and runs past the bottom.
    float y = box.y + std::max(0.0f, (box.height - total) * 0.5f);
    for (const auto& [lb, le] : lines) {
        const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, lb, le);
        dl.AddText(font, px, V(box.x + (box.width - size.x) * 0.5f, y + (lineH - px) * 0.5f), color,
                   lb, le);
        y += lineH;
    }
    return total;
}

bool ServicePainter::Down(World& world, float width, float height, float x, float y) {
    const ServiceLayout::Hit hit =
        ServiceLayout::HitTest(ServiceLayout::Collect(world), width, height, x, y);
    owning_ = hit.kind != Kind::None;
    // A hit on a blocked area is owned but not pressed: the game does not get it, and Up fires
    // nothing for it.
    pressed_ = hit.kind == Kind::Blocked ? ServiceLayout::Hit{} : hit;
    inside_ = pressed_.kind != Kind::None;
    return owning_;
}

// Leaves `pressed_` alone, so sliding back onto the same button holds it again.
void ServicePainter::Move(World& world, float width, float height, float x, float y) {
    if (pressed_.kind == Kind::None) return;
    // Sliding off a held button lets go of it, as with the game's own buttons.
    inside_ = SameTarget(ServiceLayout::HitTest(ServiceLayout::Collect(world), width, height, x, y),
                         pressed_);
}

bool ServicePainter::Up(World& world, float width, float height, float x, float y) {
    const ServiceWidgets widgets = ServiceLayout::Collect(world);
    // The state is copied and cleared up front, so each return below leaves no press in progress.
    const bool owned = owning_;
    const ServiceLayout::Hit pressed = pressed_;
    owning_ = inside_ = false;
    pressed_ = {};
    // A press that began on the game but ends over a card is dropped, so it cannot click a game
    // button hidden underneath.
    if (!owned) return widgets.top() != nullptr;
    // Tested afresh instead of read from `inside_`, so a release counts by its own position even
    // if no Move came before it.
    const ServiceLayout::Hit hit = ServiceLayout::HitTest(widgets, width, height, x, y);
    // The press belonged to the widgets, so it is kept from the game even when it fires nothing.
    if (pressed.kind == Kind::None || !SameTarget(hit, pressed)) return true;
    if (hit.kind == Kind::Answer || hit.kind == Kind::Strip)
        ServiceLayout::Press(world, ServiceLayout::NameOf(widgets, hit));
    return true;
}

}  // namespace furrow
