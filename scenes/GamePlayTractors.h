#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

class AudioClip;
class GameObject;
class World;

/// What sets one gameplay tractor apart from the others (assets/world/tractors.json).
/// Bounds a file must keep: 1..16 tractors, mass 100..100000 kg, engine force 1..1000000 N,
/// top speed 1..200 km/h.
struct TractorSpec {
    static constexpr std::size_t kMaxTractors = 16;

    std::string name;
    std::string paint = "#D62828";  // "#RRGGBB"
    float mass = 3500;              // kilograms
    float engineForce = 12000;      // newtons
    float topSpeedKmh = 30;
    /// The model it is drawn with (a pack tractor may bring its own).
    std::string model = "tractor";
    /// Its own engine sound; null: the game's.
    std::shared_ptr<const AudioClip> engineClip;
    /// A pack tractor's pack and its id there; empty for a shipped tractor.
    std::string pack, id;
};

/// Reads the tractor list; false with `error` naming the file and the entry.
bool LoadTractorSpecs(const std::filesystem::path& file, std::vector<TractorSpec>& out,
                      std::string& error);
class JsonField;
/// One tractor record's paint, weight and engine (`index` names it when it has no name).
TractorSpec ReadTractorSpec(const JsonField& record, size_t index);
std::filesystem::path DefaultTractorFile();

/// Layer of what only the minimap shows (the tractor's marker); the driving and intro cameras
/// leave it out.
inline constexpr int kMinimapOnlyLayer = 11;
/// Culling mask of cameras that show the world as the player sees it.
inline constexpr uint32_t kWorldCameraMask = ~(1u << kMinimapOnlyLayer);

/// Where a gameplay tractor's hitch point sits in its own frame (origin on the ground), metres.
inline constexpr Vec3 kTractorBackJoint{0, 0.6f, -2.3f};

/// Name of the shared material that paints gameplay tractor `index`; the garage puts the chosen
/// skin's texture on it.
std::string TractorPaintMaterialName(int index);

/// One hidden tractor object "tractors.<index>" tagged "Player": rigid body, chassis collider,
/// vehicle controller, minimap camera, hitching and pickup components. Children: 0 the model,
/// 1 the trigger volume, 2 the minimap marker, 3 the hitch point, 4 the direction arrow.
GameObject* BuildTractor(World& world, int index, const TractorSpec& stats);

/// The follow camera "vehicleCamera", hidden until a level starts.
GameObject* BuildVehicleCamera(World& world);

}  // namespace furrow
