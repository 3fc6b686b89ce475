#pragma once

namespace furrow {

class World;

/// A farm to look at the renderer with before the gameplay scene exists: ground, roads, fences,
/// barns, silos, trees, a 40 x 40 field of crop cells, five tractors driving round with turning
/// wheels, a harvester at work, a minimap camera, and the chosen weather.
struct ShowcaseOptions {
    enum class Weather { Clear, Rain, Snow };
    Weather weather = Weather::Clear;
    bool minimap = true;
    /// The gameplay HUD drawn with the game's widgets: timer, level, objective, pause, driving
    /// arrows and pedals, and the minimap with its route (instead of a plain minimap camera).
    bool hud = true;
    /// Which of the set camera views to start from (0 the farm from above the road, 1 close on
    /// the tractors, 2 over the field).
    int view = 0;
};

/// Fills the scene being built (or the running one) with the showcase farm.
void BuildRenderShowcase(World& world, const ShowcaseOptions& options = {});

}  // namespace furrow
