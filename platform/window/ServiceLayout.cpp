/*
 * Works out where the advert card, the consent card, their buttons and the banners sit in a window
 * of a given size, and what a point lands on. Nothing is stored: rectangles are computed afresh
 * from the window's size, with lengths in reference units times Scale. Buttons are placed from
 * their card's rectangle, and HitTest asks the same functions the painter draws from, so picture
 * and press area move together.
 */
#include "platform/window/ServiceLayout.h"

#include <algorithm>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/ui/Canvas.h"

namespace furrow {

namespace {

// A rectangle of reference size centred on a point (screen pixels), kept inside the screen.
ScreenRect Centred(float cx, float cy, float w, float h) {
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

// Width and height are limited separately, so the card can change its proportions: at scale 1 in a
// window 1000 pixels wide and 1080 high, a 1280 by 800 card becomes 920 by 800.
ScreenRect Fit(float refW, float refH, float width, float height) {
    const float s = ServiceLayout::Scale(width, height);
    // Narrow windows would push the card off the sides: keep a margin of 4% on each.
    const float w = std::min(refW * s, width * 0.92f), h = std::min(refH * s, height * 0.92f);
    return Centred(width * 0.5f, height * 0.5f, w, h);
}

}  // namespace

float ServiceLayout::Scale(float width, float height) {
    return Canvas::DefaultScaleFactor(width, height);
}

ScreenRect ServiceLayout::AdvertCard(float width, float height) {
    return Fit(1280, 800, width, height);
}

ScreenRect ServiceLayout::CloseButton(float width, float height) {
    const ScreenRect card = AdvertCard(width, height);
    const float s = Scale(width, height);
    const float w = std::min(420 * s, card.width * 0.8f), h = 120 * s;
    return Centred(card.x + card.width * 0.5f, card.bottom() - 60 * s - h * 0.5f, w, h);
}

ScreenRect ServiceLayout::ConsentCard(float width, float height) {
    return Fit(1200, 700, width, height);
}

ScreenRect ServiceLayout::ConsentButton(float width, float height) {
    const ScreenRect card = ConsentCard(width, height);
    const float s = Scale(width, height);
    const float gap = 50 * s, h = 120 * s;
    // Three gaps are set aside, one at each side and one between the buttons. At scale 1 a 1200
    // card leaves (1200 - 150) / 2 = 525, so the 460 limit wins; a 900 card gives 375.
    const float w = std::min(460 * s, (card.width - 3 * gap) * 0.5f);
    return {card.x + card.width * 0.5f - gap * 0.5f - w, card.bottom() - 60 * s - h, w, h};
}

ScreenRect ServiceLayout::DeclineButton(float width, float height) {
    ScreenRect r = ConsentButton(width, height);
    // Has to equal the gap in ConsentButton, or the pair is no longer centred on the card.
    const float gap = 50 * Scale(width, height);
    r.x += r.width + gap;
    return r;
}

ScreenRect ServiceLayout::Banner(AdPosition position, AdSize size, float width, float height) {
    const float s = Scale(width, height);
    const auto [refW, refH] = AdSizePixels(size);
    const float w = float(refW) * s, h = float(refH) * s, m = 12 * s;
    // Starts centred on both axes; the cases override only the axes they anchor. At scale 1 in a
    // 1920x1080 window, a 300 by 100 banner at Bottom gets x = 810 and y = 1080 - 100 - 12 = 968.
    float x = (width - w) * 0.5f, y = (height - h) * 0.5f;
    switch (position) {
        case AdPosition::Top:
            y = m;
            break;
        case AdPosition::Bottom:
            y = height - h - m;
            break;
        case AdPosition::TopLeft:
            x = m;
            y = m;
            break;
        case AdPosition::TopRight:
            x = width - w - m;
            y = m;
            break;
        case AdPosition::BottomLeft:
            x = m;
            y = height - h - m;
            break;
        case AdPosition::BottomRight:
            x = width - w - m;
            y = height - h - m;
            break;
        case AdPosition::Center:
            break;
    }
    return {x, y, w, h};
}

bool ServiceLayout::Modal(const AdNetwork* ads, const ConsentInformation* consent) {
    const AdOverlay* overlay = ads ? ads->overlay() : nullptr;
    const ConsentForm* form = consent ? consent->form() : nullptr;
    // A closed overlay or an answered form no longer covers the game, even while its service still
    // holds it. HitTest tests the same conditions and has to agree.
    return (overlay && !overlay->closed()) || (form && !form->answered());
}

ServiceLayout::Hit ServiceLayout::HitTest(const AdNetwork* ads, const ConsentInformation* consent,
                                          float width, float height, float x, float y) {
    Hit hit;
    if (const AdOverlay* overlay = ads ? ads->overlay() : nullptr; overlay && !overlay->closed()) {
        hit.action =
            CloseButton(width, height).Contains(x, y) ? Action::CloseAdvert : Action::Blocked;
        return hit;
    }
    if (const ConsentForm* form = consent ? consent->form() : nullptr; form && !form->answered()) {
        hit.action = ConsentButton(width, height).Contains(x, y)   ? Action::Consent
                     : DeclineButton(width, height).Contains(x, y) ? Action::Decline
                                                                   : Action::Blocked;
        return hit;
    }
    if (!ads) return hit;
    const auto banners = ads->banners();
    // The painter draws the list forwards, so going backwards finds the banner on top where two
    // overlap.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        const BannerView& b = **it;
        if (!b.visible() || !b.loaded() || b.destroyed()) continue;
        if (Banner(b.position(), b.size(), width, height).Contains(x, y)) {
            hit.action = Action::OpenBanner;
            hit.banner = *it;
            return hit;
        }
    }
    return hit;
}

}  // namespace furrow
