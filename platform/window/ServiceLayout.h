#pragma once
// Where the ad network's and the consent form's stand-ins sit on the screen, and what a press at a
// point does to them. Kept apart from the drawing so both the painter and the pointer handling
// (and tests, without a display) use one set of rectangles.
#include <memory>

#include "platform/ads_sdk/AdPosition.h"
#include "platform/ads_sdk/AdTypes.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class AdNetwork;
class BannerView;
class ConsentInformation;

class ServiceLayout {
  public:
    enum class Action { None, Blocked, CloseAdvert, Consent, Decline, OpenBanner };

    /// What a press at a point lands on. `Blocked` means a full-screen advert or the consent form
    /// covers the point: the press belongs to it but does nothing.
    struct Hit {
        Action action = Action::None;
        std::shared_ptr<BannerView> banner;  ///< for OpenBanner
    };

    /// Screen pixels per reference pixel (the 1920x1080 reference, scaled like the game's UI).
    static float Scale(float width, float height);

    /// The full-screen advert's card, and its close button inside it (screen pixels).
    static ScreenRect AdvertCard(float width, float height);
    static ScreenRect CloseButton(float width, float height);

    /// The consent form's card and its two answer buttons, side by side at its foot.
    static ScreenRect ConsentCard(float width, float height);
    static ScreenRect ConsentButton(float width, float height);
    static ScreenRect DeclineButton(float width, float height);

    /// A banner of `size` anchored at `position`, a small margin in from the screen's edges.
    static ScreenRect Banner(AdPosition position, AdSize size, float width, float height);

    /// What a press at (x, y) hits. The advert on screen comes first, then the consent form
    /// (each covers the whole screen), then banners from the newest down. Either service may be
    /// null.
    static Hit HitTest(const AdNetwork* ads, const ConsentInformation* consent, float width,
                       float height, float x, float y);

    /// True while a full-screen advert or the consent form covers the game.
    static bool Modal(const AdNetwork* ads, const ConsentInformation* consent);
};

}  // namespace furrow
