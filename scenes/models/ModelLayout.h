#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace furrow {

class World;
class GameObject;
class Material;

/// One part of a model: an empty pivot, or a pivot carrying a mesh (a named machine mesh, a
/// wheel turning about X, or a plain cylinder).
struct ModelPart {
    std::string name;
    std::string parent;  // an earlier part, or empty for the model's root
    Vec3 position;
    Quat rotation;
    std::string mesh;    // a MachineMeshes name
    bool paint = false;  // drawn with the model's paint instead of the shared "Scenery"
    struct Wheel {
        float radius, width;
        int segments;
    };
    std::optional<Wheel> wheel;
    struct Cylinder {
        float radius, height;
        int segments;
        Color color;
    };
    std::optional<Cylinder> cylinder;
};

/// A model as its layout file in assets/models/<model>.json gives it: parts in order, each
/// below the root or an earlier part. Bounds: 1..64 parts, positions within 100 m, wheel and
/// cylinder sizes 0.01..20 m with 3..64 segments.
struct ModelLayout {
    static constexpr int kMaxParts = 64;

    std::vector<ModelPart> parts;

    /// Builds model `model` (read once) as an object tree under `parent`: a root named `name`
    /// and the parts by their names. Meshes are shared between copies so they batch. A broken
    /// or missing layout is logged and gives the bare root.
    static GameObject* Build(World& world, const std::string& model, const std::string& name,
                             const std::shared_ptr<Material>& paint, GameObject* parent = nullptr);
    /// Reads a layout; false with a message naming the file and the field otherwise.
    static bool Load(const std::filesystem::path& file, ModelLayout& out, std::string& error);
};

}  // namespace furrow
