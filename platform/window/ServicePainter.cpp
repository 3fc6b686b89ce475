#include "platform/window/ServicePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/World.h"
#include "platform/window/ImGuiLayer.h"

namespace furrow {

namespace {

using Action = ServiceLayout::Action;

// The game's dialog colours: cream cards, dark brown writing, green for going on.
constexpr ImU32 kBackdrop = IM_COL32(12, 16, 20, 200);
constexpr ImU32 kCard = IM_COL32(0xF4, 0xE9, 0xD0, 255);
constexpr ImU32 kInk = IM_COL32(0x3B, 0x2A, 0x14, 255);
constexpr ImU32 kSoftInk = IM_COL32(0x3B, 0x2A, 0x14, 225);
constexpr ImU32 kGreen = IM_COL32(0x5C, 0x9E, 0x31, 255);
constexpr ImU32 kBlue = IM_COL32(0x4F, 0x7C, 0xA8, 255);
constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 70);

ImVec2 V(float x, float y) { return ImVec2(x, y); }

// Darkens or lightens the three colour channels and leaves alpha alone. Results are clamped to a
// byte and the fraction dropped: a channel of 92 at 0.62 gives 57. ImGui's own shift constants
// keep this right for whichever channel order it was built with.
ImU32 Scaled(ImU32 c, float k) {
    auto ch = [&](int shift) {
        return ImU32(std::clamp(float((c >> shift) & 0xFF) * k, 0.0f, 255.0f)) << shift;
    };
    return ch(IM_COL32_R_SHIFT) | ch(IM_COL32_G_SHIFT) | ch(IM_COL32_B_SHIFT) |
           (c & IM_COL32_A_MASK);
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            return "Rewarded advert";
        case AdFormat::Banner:
            return "Advertiser's page";
        case AdFormat::Interstitial:
        case AdFormat::AppOpen:
            break;
    }
    // Interstitial and app-open adverts leave the switch and share this general title.
    return "Advert";
}

// Tells whether a point still lands on what was pressed. For banners the action alone is not
// enough, since sliding from one banner to another would match; the banner itself is compared too.
// If the pressed banner is gone, lock() gives null, which differs from the banner that was hit.
bool SameTarget(const ServiceLayout::Hit& hit, Action pressed,
                const std::weak_ptr<BannerView>& banner) {
    if (hit.action != pressed) return false;
    return pressed != Action::OpenBanner || hit.banner == banner.lock();
}

}  // namespace

void ServicePainter::Draw(World& world, float width, float height) {
    if (width <= 0 || height <= 0) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float s = ServiceLayout::Scale(width, height);
    // Banners lie under the full-screen stand-ins, as on a phone.
    DrawBanners(*dl, world, width, height, s);
    // The advert is painted after the consent form because HitTest gives it the press first; with
    // both open, the one on top must be the one that answers.
    DrawConsent(*dl, world, width, height, s);
    DrawAdvert(*dl, world, width, height, s);
}

void ServicePainter::DrawBanners(ImDrawList& dl, World& world, float width, float height, float s) {
    const AdNetwork* ads = world.GetSystem<AdNetwork>();
    if (!ads) return;
    // Stays null when the pointer has slid off or the banner no longer exists, and then no banner
    // is drawn as held.
    const std::shared_ptr<BannerView> held = inside_ ? pressedBanner_.lock() : nullptr;
    for (const auto& b : ads->banners()) {
        // These conditions mirror the ones in HitTest. If they drift apart, an undrawn banner
        // could take presses or a drawn one ignore them.
        if (!b->visible() || !b->loaded() || b->destroyed()) continue;
        const ScreenRect r = ServiceLayout::Banner(b->position(), b->size(), width, height);
        const float rad = std::min(10 * s, r.height * 0.5f);
        const bool down = held == b;
        imgui_.shapes().RectFilled(dl, V(r.x, r.y + 3 * s), V(r.right(), r.bottom() + 3 * s),
                                   kShadow, rad);
        imgui_.shapes().RectFilled(
            dl, V(r.x, r.y), V(r.right(), r.bottom()),
            down ? IM_COL32(0xDD, 0xD2, 0xB8, 255) : IM_COL32(0xFA, 0xF6, 0xEC, 255), rad);
        dl.AddRect(V(r.x, r.y), V(r.right(), r.bottom()), IM_COL32(0x8B, 0x5A, 0x2B, 200), rad, 0,
                   std::max(1.0f, 2 * s));
        // A small "Ad" tag in the corner, as real banners carry.
        const float tag = std::min(r.height * 0.4f, 22 * s);
        ImFont* tagFont = imgui_.Font(ImGuiLayer::FontRole::Heading, tag * 0.75f);
        // Only the top left corner is rounded, with the banner's own radius, so the tag follows
        // the banner's outline there and stays square elsewhere. For a banner 50 high at scale 1,
        // the tag is min(20, 22) = 20 high and 32 wide.
        imgui_.shapes().RectFilled(dl, V(r.x, r.y), V(r.x + tag * 1.6f, r.y + tag),
                                   IM_COL32(0xE8, 0xC5, 0x47, 255), rad,
                                   ImDrawFlags_RoundCornersTopLeft);
        DrawCentred(dl, tagFont, tag * 0.75f, {r.x, r.y, tag * 1.6f, tag}, "Ad", kInk, false);
        const float px = std::min(r.height * 0.45f, 30 * s);
        DrawCentred(dl, imgui_.Font(ImGuiLayer::FontRole::Heading, px), px, r, "Advertisement",
                    kInk, false);
    }
}

void ServicePainter::DrawAdvert(ImDrawList& dl, World& world, float width, float height, float s) {
    const AdNetwork* ads = world.GetSystem<AdNetwork>();
    const AdOverlay* overlay = ads ? ads->overlay() : nullptr;
    if (!overlay || overlay->closed()) return;
    imgui_.shapes().RectFilled(dl, V(0, 0), V(width, height), kBackdrop, 0);
    const ScreenRect card = ServiceLayout::AdvertCard(width, height);
    const float rad = std::min(36 * s, card.height * 0.2f);
    imgui_.shapes().RectFilled(dl, V(card.x, card.y + 10 * s),
                               V(card.right(), card.bottom() + 10 * s), kShadow, rad);
    imgui_.shapes().RectFilled(dl, V(card.x, card.y), V(card.right(), card.bottom()), kCard, rad);

    const float pad = 40 * s;
    float y = card.y + pad;
    const float titlePx = 64 * s;
    // DrawCentred returns the height of the text it drew, which moves y to just below the title.
    y += DrawCentred(dl, imgui_.Font(ImGuiLayer::FontRole::Title, titlePx), titlePx,
                     {card.x + pad, y, card.width - 2 * pad, titlePx * 1.2f},
                     FormatName(overlay->format()), kInk, false);

    // The advert itself: a sky-blue picture with a field line, standing in for the creative.
    const ScreenRect close = ServiceLayout::CloseButton(width, height);
    const float statusH = overlay->rewarded() ? 110 * s : 0;
    // The picture takes the height left between the title and the close button, less the status
    // strip of a rewarded advert. At scale 1 in a 1920x1080 window it starts at 272.8 and the
    // button at 760, so it is 760 - 30 - 272.8 = 457.2 high, or 347.2 with the strip.
    ScreenRect pic{card.x + pad, y + 16 * s, card.width - 2 * pad,
                   close.y - statusH - 30 * s - (y + 16 * s)};
    // In a small window the space left can be tiny or negative, and then the picture is left out.
    if (pic.height > 20 * s) {
        const float pr = std::min(24 * s, pic.height * 0.25f);
        imgui_.shapes().RectFilled(dl, V(pic.x, pic.y), V(pic.right(), pic.bottom()),
                                   IM_COL32(0x8F, 0xC9, 0xF0, 255), pr);
        // The lower 38% is painted over the blue; rounding only its bottom corners keeps the
        // dividing line straight. The caption below is centred in the upper 62%.
        imgui_.shapes().RectFilled(dl, V(pic.x, pic.y + pic.height * 0.62f),
                                   V(pic.right(), pic.bottom()), IM_COL32(0x6D, 0xBE, 0x45, 255),
                                   pr, ImDrawFlags_RoundCornersBottom);
        imgui_.shapes().CircleFilled(
            dl, V(pic.right() - pic.height * 0.25f, pic.y + pic.height * 0.25f), pic.height * 0.12f,
            IM_COL32(0xFF, 0xE0, 0x7A, 255), 32);
        const float px = std::min(48 * s, pic.height * 0.2f);
        DrawCentred(dl, imgui_.Font(ImGuiLayer::FontRole::Heading, px), px,
                    {pic.x, pic.y, pic.width, pic.height * 0.62f}, "Test advert", kInk, false);
    }

    if (overlay->rewarded()) {
        const float bodyPx = 36 * s;
        ImFont* body = imgui_.Font(ImGuiLayer::FontRole::Heading, bodyPx);
        // Ends 20 units above the close button and starts 10 below the picture, which stops 30
        // units plus the strip's height above that button.
        ScreenRect status{card.x + pad, close.y - statusH - 20 * s, card.width - 2 * pad, statusH};
        std::string line;
        if (overlay->rewardEarned()) {
            line = "Reward earned!";
        } else {
            // Rounding up keeps the count at 1 until the time has run out: 0.2 seconds left shows
            // 1, not 0. Negative times count as 0.
            const int secs = int(std::ceil(std::max(0.0, overlay->secondsLeft())));
            line = "Reward in " + std::to_string(secs) + " s \u2013 closing now earns nothing";
        }
        DrawCentred(dl, body, bodyPx, {status.x, status.y, status.width, bodyPx * 1.3f},
                    line.c_str(), overlay->rewardEarned() ? IM_COL32(0x3E, 0x7A, 0x1E, 255) : kInk,
                    true);
        // The watching bar: full once the reward is earned.
        const double total = overlay->openSeconds() + overlay->secondsLeft();
        // The share of the watching time that has passed: 12 seconds open with 18 left gives 12 /
        // 30 = 0.4. An earned reward or a total of zero counts as full, which also avoids dividing
        // by zero.
        const float t = overlay->rewardEarned() || total <= 0
                            ? 1.0f
                            : float(std::clamp(overlay->openSeconds() / total, 0.0, 1.0));
        const float barH = 26 * s, barW = std::min(status.width, 760 * s);
        const float bx = status.x + (status.width - barW) * 0.5f,
                    by = status.bottom() - barH - 8 * s;
        imgui_.shapes().RectFilled(dl, V(bx, by), V(bx + barW, by + barH),
                                   IM_COL32(0xD9, 0xC9, 0xA6, 255), barH * 0.5f);
        // The fill is at least as wide as it is high, so its round ends keep their shape. On a bar
        // 760 by 26, t = 0.01 would give 7.6 and is drawn 26 wide; t = 0.4 gives 304.
        if (t > 0)
            imgui_.shapes().RectFilled(dl, V(bx, by), V(bx + std::max(barH, barW * t), by + barH),
                                       kGreen, barH * 0.5f);
    }

    DrawButton(dl, close, "Close", kGreen, inside_ && pressed_ == Action::CloseAdvert, s);
}

void ServicePainter::DrawConsent(ImDrawList& dl, World& world, float width, float height, float s) {
    const ConsentInformation* consent = world.GetSystem<ConsentInformation>();
    const ConsentForm* form = consent ? consent->form() : nullptr;
    if (!form || form->answered()) return;
    imgui_.shapes().RectFilled(dl, V(0, 0), V(width, height), kBackdrop, 0);
    const ScreenRect card = ServiceLayout::ConsentCard(width, height);
    const float rad = std::min(36 * s, card.height * 0.2f);
    imgui_.shapes().RectFilled(dl, V(card.x, card.y + 10 * s),
                               V(card.right(), card.bottom() + 10 * s), kShadow, rad);
    imgui_.shapes().RectFilled(dl, V(card.x, card.y), V(card.right(), card.bottom()), kCard, rad);
    const float pad = 60 * s;
    float y = card.y + pad;
    const float titlePx = 64 * s, bodyPx = 36 * s;
    y += DrawCentred(dl, imgui_.Font(ImGuiLayer::FontRole::Title, titlePx), titlePx,
                     {card.x + pad, y, card.width - 2 * pad, titlePx * 1.2f}, form->title().c_str(),
                     kInk, false);
    y += 30 * s;
    const ScreenRect yes = ServiceLayout::ConsentButton(width, height);
    // The message box runs from under the title to 30 units above the buttons, so text that fits
    // it stays clear of them.
    DrawCentred(dl, imgui_.Font(ImGuiLayer::FontRole::Body, bodyPx), bodyPx,
                {card.x + pad, y, card.width - 2 * pad, yes.y - 30 * s - y},
                form->message().c_str(), kSoftInk, true);
    DrawButton(dl, yes, "Consent", kGreen, inside_ && pressed_ == Action::Consent, s);
    DrawButton(dl, ServiceLayout::DeclineButton(width, height), "Do not consent", kBlue,
               inside_ && pressed_ == Action::Decline, s);
}

void ServicePainter::DrawButton(ImDrawList& dl, const ScreenRect& r, const char* label,
                                unsigned color, bool held, float s) {
    // The game's chunky button: a dark lip below a face that sinks into it while held.
    const float rad = std::min(28 * s, r.height * 0.5f);
    // For a button 120 high at scale 1 the lip is 8 and the face 112. Held, the face sinks by 5.6,
    // which leaves 2.4 of the lip showing, so it never leaves the rectangle that HitTest checks.
    const float lip = std::max(2.0f, 8 * s), sink = held ? lip * 0.7f : 0;
    const ImU32 face = held ? Scaled(color, 0.85f) : color;
    imgui_.shapes().RectFilled(dl, V(r.x, r.y + lip), V(r.right(), r.bottom()),
                               Scaled(color, 0.62f), rad);
    const ScreenRect f{r.x, r.y + sink, r.width, r.height - lip};
    imgui_.shapes().RectFilled(dl, V(f.x, f.y), V(f.right(), f.bottom()), face, rad);
    // A faint white band over the upper half of the face. It is inset by 3 units, and its radius
    // is reduced by as much to run parallel to the face's corners; the radius must not go below
    // zero.
    imgui_.shapes().RectFilled(
        dl, V(f.x + 3 * s, f.y + 3 * s), V(f.right() - 3 * s, f.y + f.height * 0.48f),
        IM_COL32(255, 255, 255, 45), std::max(0.0f, rad - 3 * s), ImDrawFlags_RoundCornersTop);
    const float px = std::min(44 * s, f.height * 0.45f);
    ImFont* font = imgui_.Font(ImGuiLayer::FontRole::Button, px);
    // A dark copy underneath keeps white writing readable on the lighter faces.
    DrawCentred(dl, font, px, {f.x, f.y + 2 * s, f.width, f.height}, label, IM_COL32(0, 0, 0, 90),
                false);
    DrawCentred(dl, font, px, f, label, IM_COL32_WHITE, false);
}

// Splits the text into lines first, because the number of lines decides where the first one
// starts, then draws each centred on its own width. Without a font, text or positive size it draws
// nothing and returns 0, so a caller adding the result to its y stays where it was.
float ServicePainter::DrawCentred(ImDrawList& dl, ImFont* font, float px, const ScreenRect& box,
                                  const char* text, unsigned color, bool wrap) {
    if (!font || !text || px <= 0) return 0;
    const char* b = text;
    const char* end = text + std::char_traits<char>::length(text);
    std::vector<std::pair<const char*, const char*>> lines;
    while (b < end) {
        // The wrap call takes a scale relative to the font's baked size, not a pixel size. Without
        // wrapping the whole text is one line, even if wider than the box.
        const char* cut =
            wrap ? font->CalcWordWrapPositionA(px / font->FontSize, b, end, box.width) : end;
        if (cut == b) cut = b + 1;  // a word wider than the box still moves on
        // Trailing spaces are cut because they would count in the measured width and push the line
        // off centre.
        const char* e = cut;
        while (e > b && e[-1] == ' ') --e;
        // Lines are pointers into the caller's text, not copies, so the text has to stay unchanged
        // until they are drawn.
        lines.emplace_back(b, e);
        b = cut;
        while (b < end && *b == ' ') ++b;
    }
    const float lineH = px * 1.2f, total = lineH * float(lines.size());
    // Text taller than the box starts at its top edge instead of above it. Two lines at 36 pixels
    // take 86.4, so in a box 200 high they start 56.8 down.
    float y = box.y + std::max(0.0f, (box.height - total) * 0.5f);
    for (const auto& [lb, le] : lines) {
        const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, lb, le);
        // A line is 1.2 times the text size; half of the extra goes above the text and half below.
        dl.AddText(font, px, V(box.x + (box.width - size.x) * 0.5f, y + (lineH - px) * 0.5f), color,
                   lb, le);
        y += lineH;
    }
    return total;
}

bool ServicePainter::Down(World& world, float width, float height, float x, float y) {
    const ServiceLayout::Hit hit = ServiceLayout::HitTest(
        world.GetSystem<AdNetwork>(), world.GetSystem<ConsentInformation>(), width, height, x, y);
    // Owning a press and pressing a button are separate: a press on a card or backdrop is Blocked,
    // so it is kept from the game but has no button to hold or trigger.
    owning_ = hit.action != Action::None;
    pressed_ = hit.action == Action::Blocked ? Action::None : hit.action;
    pressedBanner_ = hit.banner;
    inside_ = pressed_ != Action::None;
    return owning_;
}

void ServicePainter::Move(World& world, float width, float height, float x, float y) {
    if (pressed_ == Action::None) return;
    // Sliding off a held button lets go of it, as with the game's own buttons.
    const ServiceLayout::Hit hit = ServiceLayout::HitTest(
        world.GetSystem<AdNetwork>(), world.GetSystem<ConsentInformation>(), width, height, x, y);
    // Sliding back onto the same target holds it again, since pressed_ is kept until Up.
    inside_ = SameTarget(hit, pressed_, pressedBanner_);
}

bool ServicePainter::Up(World& world, float width, float height, float x, float y) {
    AdNetwork* ads = world.GetSystem<AdNetwork>();
    ConsentInformation* consent = world.GetSystem<ConsentInformation>();
    // The press is copied and cleared before anything is called, so no path out of here leaves a
    // button held.
    const bool owned = owning_;
    const Action pressed = pressed_;
    const std::weak_ptr<BannerView> banner = pressedBanner_;
    owning_ = inside_ = false;
    pressed_ = Action::None;
    pressedBanner_.reset();
    // A press that began on the game but ends over a full-screen stand-in is dropped, so it
    // cannot click a game button hidden underneath.
    if (!owned) return ServiceLayout::Modal(ads, consent);
    // The release point is tested afresh instead of trusting inside_, as an advert may have opened
    // or closed since the last Move.
    const ServiceLayout::Hit hit = ServiceLayout::HitTest(ads, consent, width, height, x, y);
    if (pressed == Action::None || !SameTarget(hit, pressed, banner)) return true;
    switch (pressed) {
        case Action::CloseAdvert:
            if (AdOverlay* overlay = ads ? ads->overlay() : nullptr) overlay->Close();
            break;
        case Action::Consent:
            if (ConsentForm* form = consent ? consent->form() : nullptr) form->Consent();
            break;
        case Action::Decline:
            if (ConsentForm* form = consent ? consent->form() : nullptr) form->Decline();
            break;
        case Action::OpenBanner:
            // SameTarget has made sure this is the banner that was pressed, and hit shares
            // ownership of it, so it stays alive during the call.
            if (hit.banner) hit.banner->Click();
            break;
        // Neither is reached: None returned above, and Down stores Blocked as None.
        case Action::None:
        case Action::Blocked:
            break;
    }
    return true;
}

}  // namespace furrow
