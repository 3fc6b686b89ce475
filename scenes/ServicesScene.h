#pragma once

namespace furrow {
class World;

/// Scene 1: the ad manager (with its pre-roll overlay and its "no rewarded advert" popup, all
/// kept across scene loads) and the analytics sender. The ad units come from
/// assets/ads/ad_units.json.
void BuildServicesScene(World& world);

}  // namespace furrow
