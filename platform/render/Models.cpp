/*
 * Assembles machines and scenery as object trees in a World. A machine function creates a root,
 * then Part hangs children on it with a local pose and, if given a mesh, a renderer; Wheel adds a
 * pivot in between. Machine, barn, silo and tree meshes come from one set, built whole on first
 * use and kept for the program's life, while Fence caches its own by length. Painted parts take
 * the caller's material and the others the world's "Scenery" one.
 */
#include "platform/render/Models.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"

namespace furrow {

namespace {

// Built once and shared by every machine, so all wheels of a kind draw as one instanced batch.
struct SharedMeshes {
    std::shared_ptr<Mesh> tractorBody = Meshes::TractorBody();
    std::shared_ptr<Mesh> tractorTrim = Meshes::TractorTrim();
    // The first number is the wheel's radius and must match the y of its pivots in the functions
    // below: 0.8 here and y = 0.8 in Tractor rest the tyre on the ground at y = 0.
    std::shared_ptr<Mesh> rearWheel = Meshes::Wheel(0.8f, 0.5f, 18);
    std::shared_ptr<Mesh> frontWheel = Meshes::Wheel(0.52f, 0.34f, 14);
    std::shared_ptr<Mesh> trailerWheel = Meshes::Wheel(0.5f, 0.36f, 14);
    std::shared_ptr<Mesh> trailerBed = Meshes::TrailerBody();
    std::shared_ptr<Mesh> trailerChassis = MakeTrailerChassis();
    std::shared_ptr<Mesh> harvesterBody = Meshes::HarvesterBody();
    std::shared_ptr<Mesh> harvesterTrim = Meshes::HarvesterTrim();
    std::shared_ptr<Mesh> harvesterHeader = Meshes::HarvesterHeader();
    std::shared_ptr<Mesh> harvesterReel = Meshes::HarvesterReel();
    std::shared_ptr<Mesh> harvesterWheel = Meshes::Wheel(0.85f, 0.6f, 18);
    std::shared_ptr<Mesh> harvesterRearWheel = Meshes::Wheel(0.55f, 0.4f, 14);
    std::shared_ptr<Mesh> pipe = Meshes::Cylinder(0.18f, 4.2f, 8, Color::Hex(0x5A6168));
    std::shared_ptr<Mesh> barn = Meshes::Barn();
    std::shared_ptr<Mesh> silo = Meshes::Silo();
    std::shared_ptr<Mesh> trees[8] = {Meshes::Tree(7, 0), Meshes::Tree(7.5f, 1),
                                      Meshes::Tree(6.5f, 2), Meshes::Tree(8, 3),
                                      Meshes::Tree(8, 4),    Meshes::Tree(9, 5),
                                      Meshes::Tree(7.5f, 6), Meshes::Tree(8.5f, 7)};

    // Joins four pieces into one mesh, so the chassis needs one object and one renderer. Each
    // position is a piece's centre: the main beam, 0.18 high at y = 0.82, ends at 0.91, just under
    // the bed's origin at 0.92.
    static std::shared_ptr<Mesh> MakeTrailerChassis() {
        auto m = std::make_shared<Mesh>("TrailerChassis");
        const Color dark = Color::Hex(0x2E3236);
        m->Append(*Meshes::Box({0.9f, 0.18f, 4.2f}, dark), Mat4::TRS({0, 0.82f, 0}, {}, {1, 1, 1}));
        // The 8 degree tilt drops the front end by about 0.14, to y = 0.56 near z = 4, where the
        // round plate and Trailer's "Hitch" point sit.
        m->Append(*Meshes::Box({0.16f, 0.14f, 2.0f}, dark),
                  Mat4::TRS({0, 0.7f, 3.0f}, Quat::AngleAxis(8, Vec3::Right()), {1, 1, 1}));
        m->Append(*Meshes::Box({1.7f, 0.14f, 0.18f}, dark), Mat4::TRS({0, 0.5f, -0.6f}, {}, {1, 1, 1}));
        m->Append(*Meshes::Cylinder(0.12f, 0.06f, 8, Color::Hex(0x6C737A)),
                  Mat4::TRS({0, 0.56f, 4.0f}, {}, {1, 1, 1}));
        return m;
    }
};

SharedMeshes& Shared() {
    static SharedMeshes meshes;
    return meshes;
}

std::shared_ptr<Material> Scenery(World& world) {
    auto m = MaterialLibrary::Of(world).GetOrCreate("Scenery");
    return m;
}

GameObject* Part(World& world, GameObject* parent, const std::string& name,
                 std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 const Vec3& pos = {}, const Quat& rot = {}) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPose(pos, rot);
    // Without a mesh the part stays an empty node, as used for hitch points and pivots.
    if (mesh) o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Wheel meshes face +X on their outer side; the left wheels are turned round to face out too.
GameObject* Wheel(World& world, GameObject* parent, const std::string& name,
                  const std::shared_ptr<Mesh>& mesh, const Vec3& pos) {
    // The half turn goes on the mesh child, not on the pivot. On the pivot it would reverse the X
    // axis, and the same roll angle would spin left and right wheels opposite ways.
    GameObject* pivot = Part(world, parent, name, nullptr, nullptr, pos);
    Quat face = pos.x < 0 ? Quat::AngleAxis(180, Vec3::Up()) : Quat::Identity();
    Part(world, pivot, name + "Mesh", mesh, Scenery(world), {}, face);
    return pivot;
}

}  // namespace

GameObject* Models::Tractor(World& world, const std::string& name,
                            std::shared_ptr<Material> paint, GameObject* parent) {
    SharedMeshes& s = Shared();
    GameObject* root = world.CreateObject(name, parent);
    Part(world, root, "Body", s.tractorBody, std::move(paint));
    Part(world, root, "Trim", s.tractorTrim, Scenery(world));
    Wheel(world, root, "WheelFL", s.frontWheel, {-0.8f, 0.52f, 1.45f});
    Wheel(world, root, "WheelFR", s.frontWheel, {0.8f, 0.52f, 1.45f});
    Wheel(world, root, "WheelRL", s.rearWheel, {-0.98f, 0.8f, -1.05f});
    Wheel(world, root, "WheelRR", s.rearWheel, {0.98f, 0.8f, -1.05f});
    Part(world, root, "Hitch", nullptr, nullptr, {0, 0.6f, -2.0f});
    return root;
}

GameObject* Models::Trailer(World& world, const std::string& name,
                            std::shared_ptr<Material> paint, GameObject* parent) {
    SharedMeshes& s = Shared();
    GameObject* root = world.CreateObject(name, parent);
    Part(world, root, "Body", s.trailerChassis, Scenery(world));
    Part(world, root, "Bed", s.trailerBed, std::move(paint), {0, 0.92f, -2.3f});
    Wheel(world, root, "WheelL", s.trailerWheel, {-1.0f, 0.5f, -0.6f});
    Wheel(world, root, "WheelR", s.trailerWheel, {1.0f, 0.5f, -0.6f});
    Part(world, root, "Hitch", nullptr, nullptr, {0, 0.56f, 4.0f});
    return root;
}

GameObject* Models::Harvester(World& world, const std::string& name,
                              std::shared_ptr<Material> paint, GameObject* parent) {
    SharedMeshes& s = Shared();
    GameObject* root = world.CreateObject(name, parent);
    // The paint is copied here because the header below needs it too; moving it would leave the
    // header without a material.
    Part(world, root, "Body", s.harvesterBody, paint);
    Part(world, root, "Trim", s.harvesterTrim, Scenery(world));
    GameObject* header = Part(world, root, "Header", s.harvesterHeader, paint, {0, 0.6f, 3.5f});
    // The reel hangs from the header, so raising the header carries it along. At rest it sits at y
    // = 0.6 + 1.1 = 1.7 and z = 4.5 from the root.
    Part(world, header, "Reel", s.harvesterReel, Scenery(world), {0, 1.1f, 1.0f});
    // The unloading pipe rests folded along the left side; swing it out about Y to unload.
    GameObject* pipe = Part(world, root, "Pipe", nullptr, nullptr, {-1.2f, 3.9f, -2.2f});
    // The cylinder's Y axis is turned onto Z and its centre set 2 m ahead, so the 4.2 m pipe runs
    // from 0.1 m behind the pivot to 4.1 m in front and swings from its end.
    Part(world, pipe, "PipeMesh", s.pipe, Scenery(world), {0, 0, 2.0f},
         Quat::AngleAxis(90, Vec3::Right()));
    Wheel(world, root, "WheelFL", s.harvesterWheel, {-1.55f, 0.85f, 1.6f});
    Wheel(world, root, "WheelFR", s.harvesterWheel, {1.55f, 0.85f, 1.6f});
    Wheel(world, root, "WheelRL", s.harvesterRearWheel, {-1.3f, 0.55f, -2.6f});
    Wheel(world, root, "WheelRR", s.harvesterRearWheel, {1.3f, 0.55f, -2.6f});
    return root;
}

GameObject* Models::Barn(World& world, const std::string& name, GameObject* parent) {
    return Part(world, parent, name, Shared().barn, Scenery(world));
}

GameObject* Models::Silo(World& world, const std::string& name, GameObject* parent) {
    return Part(world, parent, name, Shared().silo, Scenery(world));
}

GameObject* Models::Tree(World& world, const std::string& name, int seed, GameObject* parent) {
    // Going through unsigned keeps negative seeds in range: -1 becomes 4294967295 and picks slot
    // 7, where a signed remainder would give index -1. Seeds 8 apart pick the same tree.
    return Part(world, parent, name, Shared().trees[unsigned(seed) % 8], Scenery(world));
}

GameObject* Models::Fence(World& world, const std::string& name, float length,
                          GameObject* parent) {
    // Fences come in many lengths; cache by length so equal runs share one mesh and batch.
    static std::map<int, std::shared_ptr<Mesh>> byLength;
    // Rounds to tenths of a metre: 3.14 gives key 31 and a 3.1 m fence, so the mesh can differ
    // from the asked length by up to 5 cm.
    int key = int(length * 10 + 0.5f);
    auto& mesh = byLength[key];
    if (!mesh) mesh = Meshes::Fence(key / 10.0f);
    return Part(world, parent, name, mesh, Scenery(world));
}

}  // namespace furrow
