#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/vehicle/VehicleSettings.h"

namespace furrow {

/// The game's vehicle layouts ("tractor", "harvester", "trailer"): wheels, suspension and drive,
/// read from assets/models/vehicles.json. A field left out keeps VehicleSettings' default.
/// Bounds: at most 32 vehicles of 1..16 wheels; wheel positions within 50 m, radii 0.05..5 m;
/// forces up to 1e7 N, speeds up to 500 km/h.
class VehiclePresets {
  public:
    static constexpr int kMaxVehicles = 32;
    static constexpr int kMaxWheels = 16;

    /// The layout `name` from the game's file (read once). An unknown name or a broken file is
    /// logged and gives a layout without wheels (the vehicle then says so and rests on its body).
    static const VehicleSettings& Get(const std::string& name);

    /// Reads every layout of `file` into `out`; false with a message naming the file and the
    /// field otherwise (`out` is left as it was).
    static bool Load(const std::filesystem::path& file, std::map<std::string, VehicleSettings>& out,
                     std::string& error);
};

}  // namespace furrow
