#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/DroneSound.h"

namespace furrow {

/// The machines' engine sound: a looping clip under assets/sounds whose pitch and loudness
/// follow how hard the engine works, read from "engine" in assets/models/sounds.json.
class EngineSound {
  public:
    /// The game's engine sound; without a clip (logged) when the file is broken.
    static DroneSound Load();
    /// Reads "engine" of `file` into `out`; false with a message naming the file and the field.
    /// The clip must be a plain file name (no folders).
    static bool Load(const std::filesystem::path& file, DroneSound& out, std::string& error);
};

}  // namespace furrow
