#pragma once

namespace furrow {

class World;

/// Builds the "MainMenu" scene from assets/menu/ and the tractor list: the showroom, the
/// MenuController with every panel, the popup dialog, the daily-reward calendar and the loading
/// screen. Broken content leaves a scene that says why and offers Play (the first farming level
/// through the loading screen), so the game can still be played.
void BuildMainMenuScene(World& world);

}  // namespace furrow
