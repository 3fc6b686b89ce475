#pragma once

namespace furrow {

/// Load state of one ad format.
enum class AdsStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

}  // namespace furrow
