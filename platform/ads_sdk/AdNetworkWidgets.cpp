// What the ad network shows over the game, as plain widgets for the window to paint.
#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/i18n/Phrase.h"

namespace furrow {

namespace {

// Center leaves the switch by break and shares the final return, which also catches a value
// outside the enum.
ServiceWidgets::Anchor AnchorOf(AdPosition position) {
    using Anchor = ServiceWidgets::Anchor;
    switch (position) {
        case AdPosition::Top:
            return Anchor::Top;
        case AdPosition::Bottom:
            return Anchor::Bottom;
        case AdPosition::TopLeft:
            return Anchor::TopLeft;
        case AdPosition::TopRight:
            return Anchor::TopRight;
        case AdPosition::BottomLeft:
            return Anchor::BottomLeft;
        case AdPosition::BottomRight:
            return Anchor::BottomRight;
        case AdPosition::Center:
            break;
    }
    return Anchor::Center;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            return ShownText("Rewarded advert");
        // An overlay of Banner format is the landing page opened by tapping a banner, hence a
        // title of its own.
        case AdFormat::Banner:
            return ShownText("Advertiser's page");
        case AdFormat::Interstitial:
        case AdFormat::AppOpen:
            break;
    }
    return ShownText("Advert");
}

}  // namespace

// Appends to whatever `out` already holds: one strip for each banner that passes the checks, then
// at most one card, since a single overlay is held.
void AdNetwork::AddWidgets(ServiceWidgets& out) {
    for (const auto& b : banners()) {
        if (!b->visible() || !b->loaded() || b->destroyed()) continue;
        ServiceWidgets::Strip strip;
        strip.id = b.get();
        strip.anchor = AnchorOf(b->position());
        const auto [w, h] = AdSizePixels(b->size());
        strip.width = float(w);
        strip.height = float(h);
        strip.label = ShownText("Advertisement");
        strip.tag = ShownText("Ad");
        // The weak pointer keeps the strip from prolonging the view's life; a press after the view
        // is gone does nothing.
        strip.press = [view = std::weak_ptr<BannerView>(b)] {
            if (auto v = view.lock()) v->Click();
        };
        out.strips.push_back(std::move(strip));
    }
    AdOverlay* overlay = overlay_.get();
    // A closed overlay loses its card at once, even though its close event only reaches the ad at
    // the network's next frame step.
    if (!overlay || overlay->closed()) return;
    // Above every other card: an advert opened over the consent form still covers it.
    ServiceWidgets::Card card;
    card.id = overlay;
    card.layer = 2;
    card.width = 1280;
    card.height = 800;
    card.padding = 40;
    card.title = FormatName(overlay->format());
    card.picture = ShownText("Test advert");
    // This case must come before the plain rewarded one, which would warn that closing early earns
    // nothing. It leaves the card's progress untouched.
    if (overlay->rewarded() && overlay->rewardGrant() == RewardGrant::OnClose) {
        // Paid at the close, however early: no watching time to wait for.
        card.statusDone = true;
        card.status = ShownText("Close it any time: the reward comes when this advert closes");
    } else if (overlay->rewarded()) {
        card.statusDone = overlay->rewardEarned();
        if (card.statusDone) {
            card.status = ShownText("Reward earned!");
        } else {
            // Rounded up, so 4.2 s left reads as 5 and the count never shows 0 while time remains;
            // a negative remainder counts as 0.
            const int secs = int(std::ceil(std::max(0.0, overlay->secondsLeft())));
            card.status =
                Phrase("Reward in {0} s \u2013 closing now earns nothing", {std::to_string(secs)});
        }
        // The watching bar: full once the reward is earned.
        const double total = overlay->openSeconds() + overlay->secondsLeft();
        // With 2 s open and 3 s left, the bar stands at 2 / 5 = 0.4. A total of zero gives a full
        // bar instead of a division by zero.
        card.progress = overlay->rewardEarned() || total <= 0
                            ? 1.0f
                            : float(std::clamp(overlay->openSeconds() / total, 0.0, 1.0));
    }
    // The button holds a plain pointer, so the card may be used only while `overlay_` still owns
    // this overlay.
    card.answers.push_back({ShownText("Close"), true, [overlay] { overlay->Close(); }});
    out.cards.push_back(std::move(card));
}

}  // namespace furrow
