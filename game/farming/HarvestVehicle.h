#pragma once

namespace furrow {

class GameObject;

/// The vehicle the player drives now: on the harvest level the harvester (the level's child
/// "harvester") while it is out and switched on, otherwise the current tractor (null without a
/// gameplay controller).
GameObject* HarvestVehicle();

}  // namespace furrow
