#pragma once

namespace furrow {

class GameController;
class GameObject;
class World;

/// Builds the gameplay HUD under a canvas "HUD": timer panel, level label, checkpoint counter,
/// progress bar, coin counter, objective popup, minimap with its route, driving controls,
/// reset-position and unhitch buttons, fader, pause, fail and result screens and the loading
/// screen. Fills the controller's interface fields and binds every button to its handler.
void BuildGamePlayHud(World& world, GameController& gc);

/// A hidden loading screen "loadingPanel" (carries Loading) under `parent`.
GameObject* BuildLoadingPanel(World& world, GameObject* parent);

}  // namespace furrow
