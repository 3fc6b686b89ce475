#pragma once
// The levels of every mode: the shipped ones first, then each pack's, in the order the packs
// were found. A pack level carries an "id" of its own, which names its unlock key, so a pack's
// progress never mixes with the shipped levels' or another pack's.
#include <string>
#include <vector>

#include "game/gameplay/LevelLoader.h"
#include "game/packs/PackCatalog.h"

namespace furrow {

/// Where a level of a mode's list comes from.
struct LevelOrigin {
    std::string pack;  // the pack's name; PackCatalog::kShippedName for shipped levels
    std::string id;    // the level's id in its pack; empty for shipped levels
    bool firstOfPack = false;
};

template <class T>
struct PackedLevels {
    LevelFile<T> file;
    std::vector<LevelOrigin> origins;  // one per level of `file`
};

struct PackLevelSet {
    PackedLevels<CheckpointLevelData> checkpoint;
    PackedLevels<FarmingLevelData> farming;
    PackedLevels<TransportLevelData> transport;

    /// The number of levels a mode has (0 when its shipped file is broken).
    int Count(const std::string& mode) const;
    /// The origins of a mode's levels.
    const std::vector<LevelOrigin>* Origins(const std::string& mode) const;
};

class PackLevels {
  public:
    static constexpr std::size_t kMaxIdLength = 48;

    /// Starts `set` with the shipped level files as loaded.
    static void Start(PackLevelSet& set, LevelFile<CheckpointLevelData> checkpoint,
                      LevelFile<FarmingLevelData> farming, LevelFile<TransportLevelData> transport);
    /// Reads every level file of an enabled, sound `pack` and appends its levels; any fault
    /// (including an id another pack adds, or a mode past LevelLoader::kMaxLevels) refuses the
    /// whole pack through ContentPack::Refuse and adds none of its levels. Every fault is
    /// collected, not only the first.
    /// With `keepSoundFiles` (checking a pack), the levels of its sound files are appended
    /// even when other faults refuse it.
    static void Add(ContentPack& pack, PackLevelSet& set, bool keepSoundFiles = false);
};

}  // namespace furrow
