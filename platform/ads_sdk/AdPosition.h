#pragma once

namespace furrow {

/// Where the ad network anchors a banner view on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Screen orientation passed with an app-open load.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

}  // namespace furrow
