#pragma once
// Models as read from assets/models/*.json: the shapes of each part, how the parts hang
// together, and the animator states that move them. ModelBuilder turns these into objects.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace furrow {

/// Colours by name: a model file's "colors" over the farm palette, then the model's own.
using ColorTable = std::map<std::string, Color>;

/// One primitive of a part's mesh, in the part's own space (metres, degrees). A `Coded` shape is
/// a mesh built in code (CodedShapes), placed at `at` turned by `rotation`.
struct ShapeSpec {
    enum class Kind { Box, Frustum, Cylinder, Ring, Cone, Ball, Gable, Coded };
    Kind kind = Kind::Box;
    std::string coded;   // the CodedShapes name of a coded shape
    Vec3 at;             // centre (box, cylinder, ring, ball) or base centre (others)
    Vec3 size{1, 1, 1};  // box, frustum, gable (width, height, depth)
    Vec3 rotation;       // Euler degrees
    float radius = 0.5f, inner = 0.25f, height = 1;
    float topX = 1, topZ = 1;  // frustum: top size as a share of the base
    int segments = 8;
    int subdivisions = 1;  // ball
    int variant = 0;       // coded: which of its kinds (a tree's green and crown)
    Vec3 squash{1, 1, 1};  // ball
    Color color = Color::White();
    unsigned faces = 63;  // box: MeshBuilder::BoxFace mask
};

/// A named object of the model. Its shapes make one mesh (shared by every copy of the model);
/// `far` shapes make the stand-in drawn past `farDistance`. A wheel part draws a shared tyre.
struct PartSpec {
    std::string name;
    std::string parent;  // another part, or empty for the model's root
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1, 1, 1};
    std::vector<ShapeSpec> shapes;
    std::vector<ShapeSpec> far;
    float farDistance = 45;
    std::string material = "Scenery";
    std::string effect;  // a particle preset (particles.json): the part carries that effect
    bool castShadows = true;
    bool hidden = false;
    float wheelRadius = 0, wheelWidth = 0;  // above 0: a tyre and rim turning about X
    int wheelSegments = 0;                  // 0: by the wheel's size
    /// Drawn with the material the builder is handed (the paint a skin changes), when it is.
    bool skin = false;
    /// Skin UVs projected from the side over a machine of this length, height and width
    /// (metres): u runs front to back, v up the machine, so a skin's stripes run along it.
    /// Zero: no skin UVs.
    Vec3 skinUv;
};

/// A pose of a part at a time of its state; what a key leaves out stays at the part's rest pose.
struct KeySpec {
    float time = 0;
    Vec3 position;
    Vec3 rotation;
    bool hasPosition = false, hasRotation = false;
};

/// Keys of one part, or a steady spin (`spinSpeed` degrees per second about `spinAxis`).
struct TrackSpec {
    std::string part;
    std::vector<KeySpec> keys;
    Vec3 spinAxis{1, 0, 0};
    float spinSpeed = 0;
};

struct StateSpec {
    std::string name;
    std::vector<TrackSpec> tracks;
    bool loop = false;
    float length = 0;
    float blendIn = 0;  // seconds to glide from the pose the parts are in
    std::string next;
};

/// A material the parts may name instead of the shared vertex-coloured "Scenery".
struct MaterialSpec {
    Color color = Color::White();
    Color emission = Color::Black();
    bool unlit = false;
    bool transparent = false;
    float gloss = 0.15f;
};

struct ModelSpec {
    std::string name;
    std::vector<PartSpec> parts;  // parents come before their children
    std::vector<StateSpec> states;
    /// A state played whenever the model's animator is enabled (a marker's bobbing).
    std::string playOnEnable;
    /// The colours its shapes could name, for the coded shapes that name theirs.
    ColorTable colors;
    const PartSpec* FindPart(const std::string& part) const;
};

/// Every model of the data folder, by name, and the materials they name.
struct ModelSet {
    std::map<std::string, ModelSpec> models;
    /// States for models built in code, their tracks naming parts by path ("Harvester/Pipe").
    std::map<std::string, std::vector<StateSpec>> animations;
    std::map<std::string, MaterialSpec> materials;
};

}  // namespace furrow
