#pragma once
// What a pack adds besides levels and skins: model files (in the format of the game's own
// models), WAV sounds, and tractors that the garage sells and that may use the pack's models and
// sounds. A pack never replaces a model, material, sound or tractor of the game's, and two packs
// that add the same id are refused (the second) with a message naming both.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/packs/PackCatalog.h"
#include "platform/audio/AudioClip.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/models/ModelSpec.h"

namespace furrow {

/// A tractor a pack adds: what drives and what the garage shows.
struct PackTractor {
    TractorSpec vehicle;
    GarageEntry garage;
};

/// Everything the packs in use add of these kinds, with the pack that added each name.
struct PackAssets {
    ModelSet models;
    std::map<std::string, std::string> modelOwners, materialOwners, soundOwners;
    std::map<std::string, std::shared_ptr<const AudioClip>> sounds;  // by id
    std::vector<PackTractor> tractors;
};

class PackAssetsLoader {
  public:
    static constexpr std::size_t kMaxSoundsPerPack = 16;
    static constexpr std::size_t kMaxTractorsPerPack = 8;
    /// A sound file: 16-bit PCM, mono or stereo, at most 2 MiB, 8000..48000 Hz, 0.05..30 s.
    static constexpr WavLimits kSoundLimits{2u << 20, 8000, 48000, 0.05, 30};

    /// Reads the models, sounds and tractors of `pack` against what `into` holds already;
    /// `shippedTractors` and `statMax` are the garage's. Faults go to `faults`; nothing is
    /// added when there are any, unless `keepSoundFiles` (checking the pack).
    static void Add(const ContentPack& pack, PackAssets& into, std::size_t shippedTractors,
                    int statMax, std::vector<std::string>& faults, bool keepSoundFiles = false);
    /// Why the model named `model` cannot be used by `pack` for a thing described by `what`
    /// (empty when it can): it must be one of the game's or one `pack` adds.
    static std::string ModelProblem(const PackAssets& assets, const ContentPack& pack,
                                    const std::string& model, const std::string& what);
};

}  // namespace furrow
