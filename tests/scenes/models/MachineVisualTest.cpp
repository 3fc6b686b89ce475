/*
 * Builds machine and field-cell visuals in a World and checks what game code relies on afterwards:
 * which parts exist, which start hidden, how far states move them and which resources are shared.
 * The motion test records local poses, plays a state for a number of frames and compares the poses
 * again. The later tests look at positions on the picker's bed, at mesh and material identity
 * across a large field, and at effect names that must exist both in the model data and in the
 * particle data.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/MachineVisuals.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/ModelLoader.h"
#include "scenes/models/ParticlePresets.h"

namespace furrow {
namespace {

/// Local poses of every object below `o`, to see whether a state moved anything.
void Poses(GameObject* o, std::vector<std::pair<Vec3, Quat>>& out) {
    // Walks depth first, each child before its own children, so two calls on an unchanged
    // hierarchy list the same objects in the same order. Moved depends on that, because it pairs
    // entries by index. The pose of `o` itself is not recorded, only those below it.
    for (size_t i = 0; i < o->childCount(); ++i) {
        out.emplace_back(o->child(i)->transform().localPosition(),
                         o->child(i)->transform().localRotation());
        Poses(o->child(i), out);
    }
}

// Compares only the two end poses, entry by entry up to the shorter list. One part is enough: a
// shift above 0.05 or a turn above 3. A part that spins a whole number of turns between the
// snapshots counts as still, and so does one that only changes scale or visibility, since neither
// is recorded.
bool Moved(const std::vector<std::pair<Vec3, Quat>>& a,
           const std::vector<std::pair<Vec3, Quat>>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (Distance(a[i].first, b[i].first) > 0.05f || Angle(a[i].second, b[i].second) > 3)
            return true;
    return false;
}

// Each kind gets a fresh World, and its listed states are played one after another on the same
// animator, so a state without a chosen start pose begins from whatever the previous one left
// behind.
TEST(MachineVisual, EveryKindIsBuiltWithStatesThatVisiblyMoveItsParts) {
    struct Case {
        machineType kind;
        std::vector<const char*> states;
    };
    const std::vector<const char*> tool = {"OpenMachine", "CloseMachine", "Working"};
    const Case cases[] = {
        {machineType::grassCutter, tool},
        {machineType::grassLiner, tool},
        {machineType::haymaker, tool},
        {machineType::grassPicker, {"OpenMachine", "CloseMachine", "Working", "HayPicker"}},
        {machineType::landHorsch, tool},
        {machineType::ruchAxis, tool},
        {machineType::waterTanker, tool},
        {machineType::pesticideSeeds, tool},
        {machineType::sprayingTanker, tool},
        {machineType::trolly, {"TrollyOpen"}},
        {machineType::harvester, {"Working", "Loading", "Unloading"}},
        {machineType::grassCutterFreeMode, tool},
        {machineType::landHorschFreeMode, tool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MachineKindName(c.kind));
        World world;
        GameObject* root = world.CreateObject("machine");
        MachineParts v = BuildMachineVisual(world, c.kind, *root);
        auto* animator = root->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        // The model has to be the root's first child, while the Animator sits on the root itself.
        EXPECT_EQ(v.model, root->child(0));
        EXPECT_GT(v.model->childCount(), 0u);
        // The harvester is the one kind not required to have a highlighter; for the others it must
        // exist and start switched on.
        if (c.kind != machineType::harvester) {
            ASSERT_TRUE(v.highlighter);
            EXPECT_TRUE(v.highlighter->activeSelf());
        }
        if (IsTowedKind(c.kind)) {
            EXPECT_GE(v.wheels.wheels.size(), 2u);
        }
        for (const char* name : c.states) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(animator->HasState(name));
            std::vector<std::pair<Vec3, Quat>> before, after;
            // From the other end of the motion, so every state has somewhere to go.
            const std::string state = name;
            // Picks the start pose by state. CloseMachine starts from OpenMachine, Unloading from
            // Loading, and anything else from CloseMachine if the animator has it. For a
            // grassCutter, Working therefore starts closed. With no CloseMachine state the name
            // stays empty and no snap is made.
            const std::string from = state == "CloseMachine"              ? "OpenMachine"
                                     : state == "Unloading"               ? "Loading"
                                     : animator->HasState("CloseMachine") ? "CloseMachine"
                                                                          : "";
            // The snap has to come before the first snapshot, otherwise `before` would hold the
            // pose left by the previous state and the jump to the start would count as motion.
            if (!from.empty()) animator->Snap(from);
            Poses(root, before);
            animator->Play(name);
            // Play is followed by 150 frames so that the blend and the motion have time to show in
            // the transforms before the second snapshot.
            world.RunFrames(150);
            Poses(root, after);
            EXPECT_TRUE(Moved(before, after)) << "nothing moved";
        }
    }
}

// Things that appear only during work must exist after the build but be inactive. The machines
// share one World here, so each kind gets its own root object.
TEST(MachineVisual, EffectsLoadsAndTemplatesWaitHidden) {
    World world;
    for (machineType kind :
         {machineType::ruchAxis, machineType::waterTanker, machineType::pesticideSeeds,
          machineType::sprayingTanker, machineType::trolly}) {
        SCOPED_TRACE(MachineKindName(kind));
        GameObject* root = world.CreateObject("m");
        MachineParts v = BuildMachineVisual(world, kind, *root);
        ASSERT_TRUE(v.load);
        EXPECT_FALSE(v.load->activeSelf());
        EXPECT_TRUE(v.load->IsDescendantOf(v.model)) << "rides in the machine";
        // The trolly is checked for a pour and a hidden cargo, where the other loading machines
        // are checked for a single hidden effect.
        if (kind != machineType::trolly) {
            ASSERT_TRUE(v.effect);
            EXPECT_FALSE(v.effect->activeSelf());
        } else {
            ASSERT_TRUE(v.pour && v.cargo);
            EXPECT_FALSE(v.cargo->activeSelf());
        }
    }
    for (machineType kind :
         {machineType::grassLiner, machineType::haymaker, machineType::grassPicker}) {
        GameObject* root = world.CreateObject("m");
        MachineParts v = BuildMachineVisual(world, kind, *root);
        ASSERT_TRUE(v.spawnTemplate && v.drop) << MachineKindName(kind);
        EXPECT_FALSE(v.spawnTemplate->activeSelf());
    }
}

TEST(MachineVisual, ThePickersStackSlotsSitOnItsBed) {
    World world;
    GameObject* root = world.CreateObject("picker");
    MachineParts v = BuildMachineVisual(world, machineType::grassPicker, *root);
    ASSERT_TRUE(v.baleHolder && v.baleIntake);
    const Transform& holder = v.baleHolder->transform();
    const Transform& intake = v.baleIntake->transform();
    // The pick-up point is the bottom of the receiving column, where the next bale pushes up.
    const Vec3 pickup = intake.TransformPoint({0, 0, -4.04f});
    // The same offset is the first slot in the loop below. Holder and intake are separate objects
    // with their own transforms, so moving one without the other breaks this match of 0.01.
    const Vec3 receiving = holder.TransformPoint({0.77f, 1.13f, -8.77f});
    EXPECT_LT(Distance(pickup, receiving), 0.01f);
    // Every slot is on the bed: centred across it, within its length, the bottom row on it.
    for (float z : {-8.77f, -15.77f, -21.1f}) {
        // Slots are given in the holder's own space. From -8.77 to -21.1 they span 12.33, yet the
        // results must lie between -3.7 and 3.4, a span of 7.1, so the holder has to scale lengths
        // down to less than about 0.58.
        const Vec3 slot = holder.TransformPoint({0.77f, 1.13f, z});
        EXPECT_NEAR(slot.x, 0.0f, 0.01f);
        EXPECT_GT(slot.z, -3.7f);
        EXPECT_LT(slot.z, 3.4f);
        EXPECT_NEAR(slot.y, 1.37f, 0.02f);
    }
}

// Sharing is measured by address: 400 cells with three looks each give 1,200 renderers, and the
// sets keep one entry per distinct mesh or material. The cells stay alive in the World throughout,
// so an address cannot be reused by a later object and hide a duplicate.
TEST(FieldLooks, AFieldOfAnySizeSharesOneMeshAndMaterialPerLook) {
    World world;
    std::set<const void*> meshes, materials;
    GameObject* field = world.CreateObject("field");
    for (int i = 0; i < 400; ++i) {
        GameObject* cell = world.CreateObject("crops." + std::to_string(i), field);
        BuildCellLooks(world, machineType::harvester, 3, *cell);
        ASSERT_EQ(cell->childCount(), 3u);
        // Looks 1 and 2 must start hidden, so a new cell does not show several stages at once.
        EXPECT_FALSE(cell->child(1)->activeSelf());
        EXPECT_FALSE(cell->child(2)->activeSelf());
        for (size_t c = 0; c < 3; ++c) {
            auto* r = cell->child(c)->GetComponent<MeshRenderer>();
            ASSERT_TRUE(r);
            meshes.insert(r->mesh().get());
            materials.insert(r->sharedMaterial().get());
        }
    }
    EXPECT_EQ(meshes.size(), 3u);
    // At most two materials for three looks means at least two of the looks use the same one.
    EXPECT_LE(materials.size(), 2u);
    const FieldLooks worked = FieldLooksOf(world);
    std::set<const void*> looks = {worked.farmedMat.get(),   worked.ruchAxisFarmedMat.get(),
                                   worked.wateredLand.get(), worked.pesticideSeeds.get(),
                                   worked.sparyedLand.get(), worked.harvestedMat.get()};
    EXPECT_EQ(looks.size(), 6u) << "each job leaves its own look";
    EXPECT_EQ(FieldLooksOf(world).farmedMat, worked.farmedMat) << "shared, not made again";

    GameObject* cell = world.CreateObject("p", field);
    BuildCellLooks(world, machineType::pesticideSeeds, 3, *cell);
    // For pesticideSeeds the second look is a group of four children, each with its own
    // MeshRenderer.
    ASSERT_EQ(cell->child(1)->childCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(cell->child(1)->child(i)->GetComponent<MeshRenderer>());
}

// Models refer to effects by plain name, so a renamed preset would go unnoticed by either loader
// alone. Loading both files and crossing them finds the part concerned. An empty effect name means
// the part has none and is skipped.
TEST(MachineVisual, EveryEffectAModelNamesIsAParticlePreset) {
    ModelSet set;
    std::string error;
    ASSERT_TRUE(ModelLoader::LoadGameModels(set, error)) << error;
    std::map<std::string, ParticlePreset> presets;
    ASSERT_TRUE(ParticlePresets::Load(ModelData::File("particles.json"), presets, error)) << error;
    for (const auto& [name, model] : set.models)
        for (const PartSpec& p : model.parts)
            if (!p.effect.empty()) {
                EXPECT_TRUE(presets.count(p.effect)) << name << "/" << p.name;
            }
    for (const char* fill :
         {"fillSeeds", "fillWater", "fillPesticide", "fillChemicals", "seedPour"})
        EXPECT_TRUE(presets.count(fill)) << fill;
}

}  // namespace
}  // namespace furrow
