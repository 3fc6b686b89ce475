/*
 * Holds the loaded model set and turns a model's description into live objects. Build makes a root
 * and hands it to BuildInto, which creates the parts in order, gets their meshes and materials
 * from PartMesh and PartMaterial, and passes the animation states to AddStates once the parts
 * stand in place. Part meshes are cached in the library by model and part name, so copies share
 * them; UseAdded has to drop the cached meshes of the models it removes. Materials live in each
 * world's MaterialLibrary instead.
 */
#include "scenes/models/ModelLibrary.h"

#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/models/CodedShapes.h"
#include "scenes/models/ModelLoader.h"
#include "scenes/models/ParticlePresets.h"

namespace furrow {
namespace {

// Adds one shape to the part's mesh. Some builder calls take place and rotation directly; the
// others draw at the origin under a transform that is set just before and cleared right after.
void AddShape(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    const Quat rotation = Quat::Euler(shape.rotation);
    switch (shape.kind) {
        case ShapeSpec::Kind::Coded:
            // The loader made sure the name is in the table and its colours in `colors`.
            b.SetTransform(Mat4::TRS(shape.at, rotation, {1, 1, 1}));
            CodedShapes::Find(shape.coded)->build(b, shape, colors);
            // The same builder draws the part's next shape, which would be shifted and turned too
            // if the transform stayed set.
            b.SetTransform(Mat4());
            break;
        case ShapeSpec::Kind::Box:
            b.Box(shape.at, shape.size, shape.color, rotation, shape.faces);
            break;
        case ShapeSpec::Kind::Frustum:
            // The builder's frustum stands upright; turned ones go through the transform.
            b.SetTransform(Mat4::TRS(shape.at, rotation, {1, 1, 1}));
            b.Frustum({0, 0, 0}, shape.size, shape.topX, shape.topZ, shape.color);
            b.SetTransform(Mat4());
            break;
        case ShapeSpec::Kind::Cylinder:
            b.Cylinder(shape.at, shape.radius, shape.height, shape.segments, shape.color, rotation);
            break;
        case ShapeSpec::Kind::Ring:
            b.Ring(shape.at, shape.inner, shape.radius, shape.height, shape.segments, shape.color,
                   rotation);
            break;
        case ShapeSpec::Kind::Cone:
            b.Cone(shape.at, shape.radius, shape.height, shape.segments, shape.color, rotation);
            break;
        case ShapeSpec::Kind::Ball:
            b.SetTransform(Mat4::TRS(shape.at, rotation, {1, 1, 1}));
            b.Ball({0, 0, 0}, shape.radius, shape.subdivisions, shape.color, shape.squash);
            b.SetTransform(Mat4());
            break;
        case ShapeSpec::Kind::Gable:
            b.SetTransform(Mat4::TRS(shape.at, rotation, {1, 1, 1}));
            b.Gable({0, 0, 0}, shape.size.x, shape.size.y, shape.size.z, shape.color);
            b.SetTransform(Mat4());
            break;
    }
}

/// Side projection for skins over a machine `size` long, high and wide: u runs front to back
/// along Z, v up the machine (across it on the ends, along it on top).
MeshBuilder::UvFunction SkinUv(const Vec3& size) {
    // The size is given as length, height, width, so its x measures along the model's Z axis and
    // its z along X.
    const float length = size.x, height = size.y, width = size.z;
    return [=](const Vec3& position, const Vec3& normal, float& u, float& v) {
        float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
        // The normal's largest component picks the projection; ties go to X first, then Z. On a
        // machine 4 m long, a side point at z = -2 gets u = 0, z = 0 gets 0.5 and z = 2 gets 1.
        // Height has no half offset, since v starts at y = 0.
        if (ax >= ay && ax >= az) {
            u = position.z / length + 0.5f;
            v = position.y / height;
        } else if (az >= ay) {
            u = position.x / width + 0.5f;
            v = position.y / height;
        } else {
            u = position.z / length + 0.5f;
            v = position.x / width + 0.5f;
        }
    };
}

// Builds one mesh from a list of shapes; PartMesh uses it for both the near and the far version,
// so the two share colours and skin mapping.
std::shared_ptr<Mesh> MeshOf(const std::string& name, const std::vector<ShapeSpec>& shapes,
                             const PartSpec& part, const ColorTable& colors) {
    auto m = std::make_shared<Mesh>(name);
    MeshBuilder b(*m);
    // A positive x switches the skin mapping on. The y and z of skinUv are divisors as well, so a
    // part that sets x needs all three.
    if (part.skinUv.x > 0) b.SetUv(SkinUv(part.skinUv));
    for (const ShapeSpec& shape : shapes) AddShape(b, shape, colors);
    return m;
}

/// Path of `part` below `from` ("Model/Frame/Deck").
std::string PathBelow(const GameObject* from, const GameObject* part) {
    std::string path;
    // Climbs from the part and puts each parent's name in front. The part equal to `from` gives an
    // empty path; if `from` is not above the part, the path runs up to the topmost object.
    for (const GameObject* o = part; o && o != from; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

}  // namespace

ModelLibrary& ModelLibrary::Shared() {
    // Loaded on the first call and kept for the whole run. A failed load is logged and the library
    // is still made, from whatever the set then holds, so callers must be ready for Find to give
    // null.
    static ModelLibrary library = [] {
        ModelSet set;
        std::string error;
        if (!ModelLoader::LoadGameModels(set, error)) Log::Error("models: " + error);
        return ModelLibrary(std::move(set));
    }();
    return library;
}

// Swaps the previously added models and materials for a new set. The old ones go first, so a name
// used in both sets takes its new description. Pointers that Find gave for a removed model are no
// longer valid afterwards.
void ModelLibrary::UseAdded(const ModelSet& added) {
    for (const std::string& name : addedModels_) {
        set_.models.erase(name);
        // Part meshes are cached by "model/part".
        const std::string prefix = name + "/";
        // The map is sorted, so a model's meshes lie side by side from the prefix on. The slash in
        // the prefix keeps "cart" from also dropping the meshes of "cart2". Objects already built
        // hold their own reference to their mesh.
        for (auto it = meshes_.lower_bound(prefix);
             it != meshes_.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
            it = meshes_.erase(it);
    }
    for (const std::string& name : addedMaterials_) set_.materials.erase(name);
    addedModels_.clear();
    addedMaterials_.clear();
    // emplace leaves an existing entry alone, so an added model cannot replace one of the game's
    // own. Only names really inserted are remembered, which keeps the next call from erasing the
    // game's models.
    for (const auto& [name, model] : added.models)
        if (set_.models.emplace(name, model).second) addedModels_.insert(name);
    for (const auto& [name, material] : added.materials)
        if (set_.materials.emplace(name, material).second) addedMaterials_.insert(name);
}

// True for a name in the set that did not come from UseAdded; an unknown name gives false.
bool ModelLibrary::IsOwnModel(const std::string& model) const {
    return set_.models.count(model) && !addedModels_.count(model);
}

bool ModelLibrary::IsOwnMaterial(const std::string& material) const {
    return set_.materials.count(material) && !addedMaterials_.count(material);
}

const ModelSpec* ModelLibrary::Find(const std::string& model) const {
    auto it = set_.models.find(model);
    return it == set_.models.end() ? nullptr : &it->second;
}

// Gives a part's mesh, built on first use and shared by later copies. A part without shapes is a
// bare pivot and gets null.
std::shared_ptr<Mesh> ModelLibrary::PartMesh(const ModelSpec& model, const PartSpec& part) {
    if (part.shapes.empty()) return nullptr;
    // A reference into the cache: filling the slot below stores the mesh for the next caller.
    auto& slot = meshes_[model.name + "/" + part.name];
    if (!slot) {
        slot = MeshOf(model.name + part.name, part.shapes, part, model.colors);
        // The far mesh is attached to the near one, so it is cached and dropped together with it.
        if (!part.far.empty())
            slot->SetLod(MeshOf(model.name + part.name + "Far", part.far, part, model.colors),
                         part.farDistance);
    }
    return slot;
}

// Picks a part's material in order: the caller's skin if the part accepts one, the world's
// material of that name, the look described in the set, and last a plain material made under the
// name.
std::shared_ptr<Material> ModelLibrary::PartMaterial(World& world, const PartSpec& part,
                                                     const std::shared_ptr<Material>& skin) const {
    if (part.skin && skin) return skin;
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    // A material the world already has is returned untouched, so the look below is applied only
    // when this call creates it.
    if (auto existing = lib.Find(part.material)) return existing;
    auto it = set_.materials.find(part.material);
    if (it == set_.materials.end()) return lib.GetOrCreate(part.material);
    const MaterialSpec& look = it->second;
    auto material = lib.GetOrCreate(part.material, look.color);
    material->SetEmission(look.emission);
    if (look.unlit) material->SetShading(Material::Shading::Unlit);
    if (look.transparent) material->SetBlend(Material::Blend::Transparent);
    material->SetGloss(look.gloss);
    return material;
}

// Turns state descriptions into the animator's own states. Track parts are looked up below
// modelRoot, but the stored path starts at the animator's object, which may sit higher: with the
// animator on a machine's root, "Frame/Deck" becomes "Model/Frame/Deck".
void ModelLibrary::AddStates(Animator& animator, GameObject& modelRoot,
                             const std::vector<StateSpec>& states) const {
    const GameObject* owner = &animator.gameObject();
    for (const StateSpec& source : states) {
        AnimationState state;
        state.name = source.name;
        state.loop = source.loop;
        state.length = source.length;
        state.next = source.next;
        state.blendIn = source.blendIn;
        for (const TrackSpec& sourceTrack : source.tracks) {
            GameObject* part = modelRoot.FindChild(sourceTrack.part);
            if (!part) {
                // Only this track is dropped; the state is still added with its other tracks, so
                // it can be played by name.
                Log::Warning("models: state " + source.name + ": no part \"" + sourceTrack.part +
                             "\"");
                continue;
            }
            AnimationTrack track;
            track.part = PathBelow(owner, part);
            // What a key leaves out stays where the part was built.
            const Vec3 restPos = part->transform().localPosition();
            const Vec3 restRot = part->transform().localRotation().EulerAngles();
            for (const KeySpec& key : sourceTrack.keys)
                track.keys.push_back({key.time, key.hasPosition ? key.position : restPos,
                                      key.hasRotation ? key.rotation : restRot});
            track.spinAxis = sourceTrack.spinAxis;
            track.spinDegreesPerSecond = sourceTrack.spinSpeed;
            state.tracks.push_back(std::move(track));
        }
        animator.AddState(std::move(state));
    }
}

// Adds a named set of states, kept apart from the models, to an object tree that already exists.
// Tracks whose part this tree lacks are skipped with a warning, and the result is still true.
bool ModelLibrary::AddAnimation(const std::string& name, Animator& animator,
                                GameObject& modelRoot) const {
    auto it = set_.animations.find(name);
    if (it == set_.animations.end()) {
        Log::Warning("models: no animation \"" + name + "\"");
        return false;
    }
    AddStates(animator, modelRoot, it->second);
    return true;
}

GameObject* ModelLibrary::Build(World& world, const std::string& modelName, GameObject* parent,
                                const std::string& objectName, Animator* animator,
                                const std::shared_ptr<Material>& skin) {
    // Checked before anything is created, so an unknown name leaves no empty object under the
    // parent.
    if (!Find(modelName)) {
        Log::Warning("models: no model \"" + modelName + "\"");
        return nullptr;
    }
    GameObject* root = world.CreateObject(objectName, parent);
    BuildInto(world, modelName, *root, animator, skin);
    return root;
}

GameObject* ModelLibrary::BuildSolid(World& world, const std::string& modelName, GameObject* parent,
                                     const std::string& objectName) {
    // Unlike Build, the object is made before the lookup, so an unknown model still gives the
    // caller a bare object instead of null.
    GameObject* o = world.CreateObject(objectName, parent);
    const ModelSpec* model = Find(modelName);
    if (!model) {
        Log::Warning("models: no model \"" + modelName + "\"");
        return o;
    }
    // Only the first part is drawn, straight on the object: its own position, rotation and scale,
    // the other parts and the states are not used. The model must have at least one part.
    const PartSpec& part = model->parts.front();
    if (auto mesh = PartMesh(*model, part))
        o->AddComponent<MeshRenderer>(std::move(mesh), PartMaterial(world, part))->castShadows =
            part.castShadows;
    return o;
}

bool ModelLibrary::BuildInto(World& world, const std::string& modelName, GameObject& into,
                             Animator* animator, const std::shared_ptr<Material>& skin) {
    const ModelSpec* model = Find(modelName);
    if (!model) {
        Log::Warning("models: no model \"" + modelName + "\"");
        return false;
    }
    GameObject* root = &into;
    // Parts made so far, by name. A parent has to come before its children in the list, because
    // at() throws for a name not yet built.
    std::map<std::string, GameObject*> built;
    for (const PartSpec& part : model->parts) {
        GameObject* parentObject = part.parent.empty() ? root : built.at(part.parent);
        GameObject* o = world.CreateObject(part.name, parentObject);
        if (part.hidden) o->SetActive(false);  // before its components wake
        o->transform().SetLocalPose(part.position, Quat::Euler(part.rotation));
        o->transform().SetLocalScale(part.scale);
        // Fetched outside the mesh check because the tyre below uses it too, also on a wheel part
        // that has no shapes.
        auto material = PartMaterial(world, part, skin);
        if (auto mesh = PartMesh(*model, part)) {
            auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), material);
            r->castShadows = part.castShadows;
        }
        if (part.wheelRadius > 0) {
            // Tyre meshes face +X on their outer side; left wheels are turned round to face out.
            const int segments = part.wheelSegments        ? part.wheelSegments
                                 : part.wheelRadius > 0.6f ? 18
                                                           : 14;
            // Tyres are shared by all models and worlds. The key holds whole centimetres, so a
            // wheel of radius 0.5 and width 0.3 is filed under 50, 30, 14, and sizes that round
            // alike use the tyre built first.
            static std::map<std::tuple<int, int, int>, std::shared_ptr<Mesh>> tyres;
            auto& tyre = tyres[{int(std::lround(part.wheelRadius * 100)),
                                int(std::lround(part.wheelWidth * 100)), segments}];
            if (!tyre) tyre = Meshes::Wheel(part.wheelRadius, part.wheelWidth, segments);
            // The tyre gets its own child object, so turning it round for the left side leaves the
            // part's own rotation, which animation tracks may drive, as it is.
            GameObject* tyreObject = world.CreateObject(part.name + "Mesh", o);
            if (part.position.x < 0)
                tyreObject->transform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
            tyreObject->AddComponent<MeshRenderer>(tyre, material)->castShadows = part.castShadows;
        }
        if (!part.effect.empty()) ParticlePresets::AddTo(*o, part.effect);
        built[part.name] = o;
    }
    if (!model->states.empty()) {
        // Without an animator from the caller the model carries its own on its root, and track
        // paths then start there.
        if (!animator) animator = root->AddComponent<Animator>();
        // Model tracks name their part; below the root it is found by its path.
        std::vector<StateSpec> states = model->states;
        for (StateSpec& state : states)
            for (TrackSpec& track : state.tracks)
                track.part = PathBelow(root, built.at(track.part));
        AddStates(*animator, *root, states);
        if (!model->playOnEnable.empty()) {
            // Set only now that the states exist. An active root starts playing at once; an
            // inactive one just keeps the state's name.
            animator->playOnEnable = model->playOnEnable;
            if (root->activeInHierarchy()) animator->Play(model->playOnEnable);
        }
    }
    return true;
}

}  // namespace furrow
