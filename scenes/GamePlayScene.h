#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/packs/PackCatalog.h"

namespace furrow {

class World;

/// Where the gameplay scene reads its content from.
struct GamePlayAssets {
    std::filesystem::path levelsDir;     // checkpoint.json, farming.json, ...
    std::filesystem::path mapFile;       // the shared map
    std::filesystem::path tractorsFile;  // the gameplay tractors
    /// The packs as PackCatalog found them (the shipped content first): the levels of the
    /// enabled ones follow the shipped levels. Empty: the shipped levels alone.
    std::vector<ContentPack> packs;

    /// The shipped content.
    static GamePlayAssets Shipped();
};

/// Builds the "GamePlay" scene for the mode, level and tractor in the saved game: the map and
/// every mode's scenery, all level objects (hidden), five tractors, the HUD, sky, weather and
/// effects, and the GameController that wires them. When the chosen level's data is broken (or
/// the choice lies outside the lists) no level is built: the scene shows the reason and a way
/// back to the menu, and the reason goes to the log.
void BuildGamePlayScene(World& world);
void BuildGamePlayScene(World& world, const GamePlayAssets& assets);

/// Why the saved choices cannot be played with this content, or empty when they can.
std::string GamePlaySelectionProblem(const GamePlayAssets& assets);

}  // namespace furrow
