#pragma once
// The saved-game key that unlocks each level of the lists in use. Shipped levels keep theirs
// (keys::LevelUnlocked: "farmingUnlocked3"); a pack level's key carries its pack and id
// ("pack.example.farmingUnlocked.meadow"), so it can never be a shipped level's key.
#include <map>
#include <string>
#include <vector>

#include "game/packs/PackLevels.h"

namespace furrow {

class PackLevelKeys {
  public:
    /// The lists whose keys are given from now on (the scene that reads the levels sets them).
    static void Use(const PackLevelSet& set);
    /// Shipped levels only (tests, and before any scene read the lists).
    static void Clear();
    /// The key that unlocks level `index` of `mode`.
    static std::string Unlocked(const std::string& mode, int index);
    /// True for the first level of a pack, which is open from the start as level 0 is.
    static bool OpensUnlocked(const std::string& mode, int index);
    /// The key of a pack level.
    static std::string PackLevelUnlocked(const std::string& pack, const std::string& mode,
                                         const std::string& id);
};

}  // namespace furrow
