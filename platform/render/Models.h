#pragma once
#include <memory>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace furrow {

class World;
class GameObject;

/// Builds machines and scenery as object trees with named parts, so vehicle code can turn the
/// wheels and animators can move the parts. Every part carries a MeshRenderer.
///
/// Tractor (front toward +Z, ground at y = 0):
///   "Body"      painted parts, drawn with `paint` (the material a skin changes)
///   "Trim"      windows, grille, lamps, chassis (fixed colours)
///   "WheelFL", "WheelFR"  front wheels (pivots at the axle; steer about Y, roll about X)
///   "WheelRL", "WheelRR"  rear wheels, bigger
///   "Hitch"     empty point at the rear where tools attach
/// Trailer: "Body", "WheelL", "WheelR", "Hitch" (front), "Bed" (tips about X for unloading).
/// Harvester: "Body", "Header" (raises about X), "Reel" (spins about X), "Pipe" (unloading arm,
///   swings about Y), "WheelFL", "WheelFR", "WheelRL", "WheelRR".
class Models {
public:
    static GameObject* Tractor(World& world, const std::string& name,
                               std::shared_ptr<Material> paint, GameObject* parent = nullptr);
    static GameObject* Trailer(World& world, const std::string& name,
                               std::shared_ptr<Material> paint, GameObject* parent = nullptr);
    static GameObject* Harvester(World& world, const std::string& name,
                                 std::shared_ptr<Material> paint, GameObject* parent = nullptr);

    /// One static object with a single mesh (scenery): uses the shared white vertex-colour
    /// material "Scenery" from the world's MaterialLibrary.
    static GameObject* Barn(World& world, const std::string& name, GameObject* parent = nullptr);
    static GameObject* Silo(World& world, const std::string& name, GameObject* parent = nullptr);
    static GameObject* Tree(World& world, const std::string& name, int seed,
                            GameObject* parent = nullptr);
    static GameObject* Fence(World& world, const std::string& name, float length,
                             GameObject* parent = nullptr);
};

}  // namespace furrow
