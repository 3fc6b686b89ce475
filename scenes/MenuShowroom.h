#pragma once
#include <memory>
#include <vector>

namespace furrow {

class GameObject;
class Material;
class World;
struct MenuContent;
struct TractorSpec;

/// The showroom of the menu scene: five tractors, each on its turntable, the camera spots that
/// frame them, the menu camera, sun and scenery.
struct Showroom {
    GameObject* camera = nullptr;
    std::vector<GameObject*> cameraSpots;
    /// The showroom tractors' own paint materials (the skin preview).
    std::vector<std::shared_ptr<Material>> materials;
};

Showroom BuildShowroom(World& world, const MenuContent& content,
                       const std::vector<TractorSpec>& tractors);

}  // namespace furrow
