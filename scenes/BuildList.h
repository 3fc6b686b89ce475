#pragma once

namespace furrow {
class World;

/// Registers the game's scenes in build order: 0 consent, 1 services, 2 "MainMenu", "GamePlay".
void RegisterScenes(World& world);

}  // namespace furrow
