#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scenes/models/ModelSpec.h"

namespace furrow {

class Animator;
class GameObject;
class Material;
class Mesh;
class World;

/// The game's models, read once from the data folder, built into object trees with named
/// parts. Every copy of a model shares its part meshes, so equal parts of many machines (or of
/// many bales) draw as one instanced batch.
class ModelLibrary {
  public:
    /// The library of the data folder, read on first use; a fault in the files is written to
    /// the log once and the models before it stay usable.
    static ModelLibrary& Shared();

    explicit ModelLibrary(ModelSet set) : set_(std::move(set)) {}

    const ModelSpec* Find(const std::string& model) const;
    /// The models and materials read, added ones included.
    const ModelSet& set() const { return set_; }
    /// Puts `added` (the models and materials of the packs in use, none named like one of the
    /// game's) in place of what the last call added; the game's own stay as they are.
    void UseAdded(const ModelSet& added);
    /// True for a model or material the game itself ships (not added).
    bool IsOwnModel(const std::string& model) const;
    bool IsOwnMaterial(const std::string& material) const;
    bool Has(const std::string& model) const { return Find(model) != nullptr; }

    /// Builds `model` as an object named `objectName` under `parent` and returns it (null for an
    /// unknown model). Its states go onto `animator` (tracks found from the animator's object),
    /// or onto a new Animator on the built object when `animator` is null and the model has any.
    /// Its "skin" parts are drawn with `skin` when given (a tractor's paint, which the garage
    /// skins), else with their own material.
    GameObject* Build(World& world, const std::string& model, GameObject* parent,
                      const std::string& objectName, Animator* animator = nullptr,
                      const std::shared_ptr<Material>& skin = nullptr);

    /// The same, with the parts made as children of `into` (which stands for the model's root);
    /// false for an unknown model.
    bool BuildInto(World& world, const std::string& model, GameObject& into,
                   Animator* animator = nullptr, const std::shared_ptr<Material>& skin = nullptr);

    /// A model of one part as a single object `objectName` under `parent` carrying that part's
    /// mesh and material: scenery placed by the hundred stays one object each. An unknown model
    /// gives a bare object.
    GameObject* BuildSolid(World& world, const std::string& model, GameObject* parent,
                           const std::string& objectName);

    /// The mesh of one part, shared by every copy (null for a part without shapes).
    std::shared_ptr<Mesh> PartMesh(const ModelSpec& model, const PartSpec& part);
    std::shared_ptr<Material> PartMaterial(World& world, const PartSpec& part,
                                           const std::shared_ptr<Material>& skin = nullptr) const;
    /// Puts the states of animation `name` (for a model built in code) onto `animator`, their
    /// tracks found below `modelRoot`; false for an unknown name.
    bool AddAnimation(const std::string& name, Animator& animator, GameObject& modelRoot) const;

  private:
    void AddStates(Animator& animator, GameObject& modelRoot,
                   const std::vector<StateSpec>& states) const;

    ModelSet set_;
    std::set<std::string> addedModels_, addedMaterials_;
    std::map<std::string, std::shared_ptr<Mesh>> meshes_;  // "model/part"
};

}  // namespace furrow
