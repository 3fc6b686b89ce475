#include "scenes/models/ModelLibrary.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/models/ModelLoader.h"
#include "scenes/models/ParticlePresets.h"

namespace furrow {
namespace {

void AddShape(MeshBuilder& b, const ShapeSpec& s) {
    const Quat r = Quat::Euler(s.rotation);
    switch (s.kind) {
        case ShapeSpec::Kind::Box:
            b.Box(s.at, s.size, s.color, r, s.faces);
            break;
        case ShapeSpec::Kind::Frustum:
            // The builder's frustum stands upright; turned ones go through the transform.
            b.SetTransform(Mat4::TRS(s.at, r, {1, 1, 1}));
            b.Frustum({0, 0, 0}, s.size, s.topX, s.topZ, s.color);
            b.SetTransform(Mat4());
            break;
        case ShapeSpec::Kind::Cylinder:
            b.Cylinder(s.at, s.radius, s.height, s.segments, s.color, r);
            break;
        case ShapeSpec::Kind::Ring:
            b.Ring(s.at, s.inner, s.radius, s.height, s.segments, s.color, r);
            break;
        case ShapeSpec::Kind::Cone:
            b.Cone(s.at, s.radius, s.height, s.segments, s.color, r);
            break;
        case ShapeSpec::Kind::Ball:
            b.SetTransform(Mat4::TRS(s.at, r, {1, 1, 1}));
            b.Ball({0, 0, 0}, s.radius, s.subdivisions, s.color, s.squash);
            b.SetTransform(Mat4());
            break;
        case ShapeSpec::Kind::Gable:
            b.SetTransform(Mat4::TRS(s.at, r, {1, 1, 1}));
            b.Gable({0, 0, 0}, s.size.x, s.size.y, s.size.z, s.color);
            b.SetTransform(Mat4());
            break;
    }
}

std::shared_ptr<Mesh> MeshOf(const std::string& name, const std::vector<ShapeSpec>& shapes) {
    auto m = std::make_shared<Mesh>(name);
    MeshBuilder b(*m);
    for (const ShapeSpec& s : shapes) AddShape(b, s);
    return m;
}

/// Path of `part` below `from` ("Model/Frame/Deck").
std::string PathBelow(const GameObject* from, const GameObject* part) {
    std::string path;
    for (const GameObject* o = part; o && o != from; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

}  // namespace

ModelLibrary& ModelLibrary::Shared() {
    static ModelLibrary library = [] {
        ModelSet set;
        std::string error;
        if (!ModelLoader::LoadGameModels(set, error)) Log::Error("models: " + error);
        return ModelLibrary(std::move(set));
    }();
    return library;
}

const ModelSpec* ModelLibrary::Find(const std::string& model) const {
    auto it = set_.models.find(model);
    return it == set_.models.end() ? nullptr : &it->second;
}

std::shared_ptr<Mesh> ModelLibrary::PartMesh(const ModelSpec& model, const PartSpec& part) {
    if (part.shapes.empty()) return nullptr;
    auto& slot = meshes_[model.name + "/" + part.name];
    if (!slot) {
        slot = MeshOf(model.name + part.name, part.shapes);
        if (!part.far.empty())
            slot->SetLod(MeshOf(model.name + part.name + "Far", part.far), part.farDistance);
    }
    return slot;
}

std::shared_ptr<Material> ModelLibrary::PartMaterial(World& world, const PartSpec& part) const {
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    if (auto existing = lib.Find(part.material)) return existing;
    auto it = set_.materials.find(part.material);
    if (it == set_.materials.end()) return lib.GetOrCreate(part.material);
    const MaterialSpec& d = it->second;
    auto m = lib.GetOrCreate(part.material, d.color);
    m->SetEmission(d.emission);
    if (d.unlit) m->SetShading(Material::Shading::Unlit);
    if (d.transparent) m->SetBlend(Material::Blend::Transparent);
    m->SetGloss(d.gloss);
    return m;
}

void ModelLibrary::AddStates(Animator& animator, GameObject& modelRoot,
                             const std::vector<StateSpec>& states) const {
    const GameObject* owner = &animator.gameObject();
    for (const StateSpec& sd : states) {
        AnimationState s;
        s.name = sd.name;
        s.loop = sd.loop;
        s.length = sd.length;
        s.next = sd.next;
        s.blendIn = sd.blendIn;
        for (const TrackSpec& td : sd.tracks) {
            GameObject* part = modelRoot.FindChild(td.part);
            if (!part) {
                Log::Warning("models: state " + sd.name + ": no part \"" + td.part + "\"");
                continue;
            }
            AnimationTrack t;
            t.part = PathBelow(owner, part);
            // What a key leaves out stays where the part was built.
            const Vec3 restPos = part->transform().localPosition();
            const Vec3 restRot = part->transform().localRotation().EulerAngles();
            for (const KeySpec& k : td.keys)
                t.keys.push_back({k.time, k.hasPosition ? k.position : restPos,
                                  k.hasRotation ? k.rotation : restRot});
            t.spinAxis = td.spinAxis;
            t.spinDegreesPerSecond = td.spinSpeed;
            s.tracks.push_back(std::move(t));
        }
        animator.AddState(std::move(s));
    }
}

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
                                const std::string& objectName, Animator* animator) {
    if (!Find(modelName)) {
        Log::Warning("models: no model \"" + modelName + "\"");
        return nullptr;
    }
    GameObject* root = world.CreateObject(objectName, parent);
    BuildInto(world, modelName, *root, animator);
    return root;
}

bool ModelLibrary::BuildInto(World& world, const std::string& modelName, GameObject& into,
                             Animator* animator) {
    const ModelSpec* model = Find(modelName);
    if (!model) {
        Log::Warning("models: no model \"" + modelName + "\"");
        return false;
    }
    GameObject* root = &into;
    std::map<std::string, GameObject*> built;
    for (const PartSpec& p : model->parts) {
        GameObject* up = p.parent.empty() ? root : built.at(p.parent);
        GameObject* o = world.CreateObject(p.name, up);
        if (p.hidden) o->SetActive(false);  // before its components wake
        o->transform().SetLocalPose(p.position, Quat::Euler(p.rotation));
        o->transform().SetLocalScale(p.scale);
        auto material = PartMaterial(world, p);
        if (auto mesh = PartMesh(*model, p)) {
            auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), material);
            r->castShadows = p.castShadows;
        }
        if (p.wheelRadius > 0) {
            // Tyre meshes face +X on their outer side; left wheels are turned round to face out.
            static std::map<std::pair<int, int>, std::shared_ptr<Mesh>> tyres;
            auto& tyre = tyres[{int(p.wheelRadius * 100), int(p.wheelWidth * 100)}];
            if (!tyre)
                tyre = Meshes::Wheel(p.wheelRadius, p.wheelWidth, p.wheelRadius > 0.6f ? 18 : 14);
            GameObject* w = world.CreateObject(p.name + "Mesh", o);
            if (p.position.x < 0) w->transform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
            w->AddComponent<MeshRenderer>(tyre, material)->castShadows = p.castShadows;
        }
        if (!p.effect.empty()) ParticlePresets::AddTo(*o, p.effect);
        built[p.name] = o;
    }
    if (!model->states.empty()) {
        if (!animator) animator = root->AddComponent<Animator>();
        // Model tracks name their part; below the root it is found by its path.
        std::vector<StateSpec> states = model->states;
        for (StateSpec& sd : states)
            for (TrackSpec& td : sd.tracks) td.part = PathBelow(root, built.at(td.part));
        AddStates(*animator, *root, states);
        if (!model->playOnEnable.empty()) {
            animator->playOnEnable = model->playOnEnable;
            if (root->activeInHierarchy()) animator->Play(model->playOnEnable);
        }
    }
    return true;
}

}  // namespace furrow
