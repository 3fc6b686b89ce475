#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/render/ParticleSystem.h"

namespace furrow {

class GameObject;

/// One of the game's particle effects as its data gives it.
struct ParticlePreset {
    ParticleSettings settings;
    bool looping = true;
    float duration = 2;  // seconds of emission when not looping
};

/// The game's particle effects ("rain", "snow", "confetti", "dust", "coins", "filling"), read
/// from assets/models/particles.json. Bounds: at most 64 effects; rates up to 10000/s, up to
/// 20000 particles each; sizes, areas and offsets within 1000 m.
class ParticlePresets {
  public:
    static constexpr int kMaxEffects = 64;

    /// The effect `name` from the game's file (read once). An unknown name or a broken file is
    /// logged and gives the plain defaults, so a scene still builds.
    static const ParticlePreset& Get(const std::string& name);
    /// A ParticleSystem on `object` that plays effect `name`.
    static ParticleSystem* AddTo(GameObject& object, const std::string& name);

    /// Reads every effect of `file` into `out`; false with a message naming the file and the
    /// field otherwise (`out` is left as it was).
    static bool Load(const std::filesystem::path& file, std::map<std::string, ParticlePreset>& out,
                     std::string& error);
};

}  // namespace furrow
