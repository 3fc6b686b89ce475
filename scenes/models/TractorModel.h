#pragma once
#include <memory>
#include <string>

namespace furrow {

class World;
class GameObject;
class Material;

/// A tractor as an object tree with named parts, so vehicle code can turn the wheels and
/// animators can move the parts (front toward +Z, ground at y = 0):
///   "Body"      painted parts, drawn with `paint` (the material a skin changes)
///   "Trim"      windows, grille, lamps, chassis (fixed colours)
///   "WheelFL", "WheelFR"  front wheels (pivots at the axle; steer about Y, roll about X)
///   "WheelRL", "WheelRR"  rear wheels, bigger
///   "Hitch"     empty point at the rear where tools attach
/// Its layout is assets/models/tractor.json.
class TractorModel {
  public:
    static GameObject* Build(World& world, const std::string& name,
                             const std::shared_ptr<Material>& paint, GameObject* parent = nullptr);
};

}  // namespace furrow
