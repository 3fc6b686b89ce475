#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/render/SkyLook.h"

namespace furrow {

/// The game's skies, one for each weather ("clear", "rain", "snow"), read from
/// assets/models/skies.json. A record gives the weather, the sky's colours and clouds, how
/// brightly the sun shows in it, the fog and how the weather dims and covers the land; what it
/// leaves out stays as a clear sky has it. Bounds: at most 16 skies, fog within 10 km, light
/// factors 0..4.
class SkyLooks {
  public:
    static constexpr int kMaxSkies = 16;

    /// The sky `name` of the game's file (read once). An unknown name or a broken file is
    /// logged and gives the clear sky, so a scene still builds.
    static const SkyLook& Get(const std::string& name);

    /// Reads every sky of `file` into `out`; false with a message naming the file and the
    /// field otherwise (`out` is left as it was).
    static bool Load(const std::filesystem::path& file, std::map<std::string, SkyLook>& out,
                     std::string& error);
};

}  // namespace furrow
