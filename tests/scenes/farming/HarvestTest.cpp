/*
 * Plays the harvest level from parking the trolley to the result screen. The tractor parks the
 * trolley and the harvester takes over; it works cells until it is full, unloads, works on,
 * unloads again, and hands back to the tractor, which goes on to the finish. Progress shows in
 * level->currentObjective, the loading point's count and isHalfFilledHarvester, and each step
 * relies on the one before. Field contacts are handed straight to the handler, while DriveInto
 * places a vehicle inside a zone and steps the physics.
 */
#include <gtest/gtest.h>

#include "game/farming/FinishPointLastLevel.h"
#include "game/farming/HarvestVehicle.h"
#include "game/farming/HarvesterLoadingPoint.h"
#include "game/farming/MachineType.h"
#include "game/farming/TrollyPointTrigger.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/Trailer.h"
#include "tests/scenes/farming/FieldScene.h"

namespace furrow {
namespace {
using namespace furrow::test;

// Only the position is set; the rest keeps ZoneData's defaults.
ZoneData ZoneAt(Vec3 at) {
    ZoneData z;
    z.pose.position = at;
    return z;
}

/// The harvest level in small: a 40-cell wheat field, the trolley, the harvester and its points.
struct HarvestScene : FieldScene {
    BuiltMachine trolly;
    GameObject* harvester = nullptr;
    TrollyPointTrigger* parking = nullptr;
    HarvesterLoadingPoint* unloading = nullptr;
    FinishPointLastLevel* finish = nullptr;
    CropsCollision* hcc = nullptr;
    int next = 0;  // next cell to harvest

    // The base field has no cells, so level->crops holds just the 40 wheat cells added below and
    // percentages count against 40. The inherited cc belongs to the grass cutter; the harvester's
    // is hcc.
    HarvestScene() : FieldScene(machineType::grassCutter, 0) {
        FieldData f;
        f.cellsX = 40;
        f.cellsZ = 1;
        f.center = {0, 0, 60};
        BuildField(world, &level->gameObject(), 1, f, machineType::harvester, "crops", level->crops,
                   1);
        for (int i = 0; i < 7; ++i) level->objectiveText.push_back("harvest " + std::to_string(i));
        gc->minimapRenderer = world.CreateObject("minimap")->AddComponent<MinimapRenderer>();
        gc->minimapRoutes = gc->minimapRenderer->gameObject().AddComponent<MinimapRoutes>();
        MachineData t;
        t.kind = machineType::trolly;
        t.pose.position = {0, 0, -12};
        t.cameraDistance = 15;
        t.cameraHeight = 6;
        trolly = BuildMachine(world, &level->gameObject(), "trolly", t);
        HarvestData h;
        h.harvester.kind = machineType::harvester;
        h.harvester.pose.position = {-30, 0, 0};
        h.harvester.cameraDistance = 16;
        h.harvester.cameraHeight = 7;
        h.parking = ZoneAt({40, 0, 0});
        h.trollyPos.position = {40, 0, -8};
        h.tractorPos.position = {40, 0, 0};
        h.unloading = ZoneAt({60, 0, 0});
        h.harvesterPos.position = {60, 0, 0};
        h.finish = ZoneAt({100, 0, 0});
        // The trolley has to be built first, because the harvest set-up takes it as an argument.
        BuildHarvest(world, &level->gameObject(), h, trolly);
        harvester = world.Find("harvester");
        hcc = harvester->FindChild("work")->GetComponent<CropsCollision>();
        parking = world.Find("trollyPoint")->GetComponent<TrollyPointTrigger>();
        unloading = world.FindAny("loadingPoint")->GetComponent<HarvesterLoadingPoint>();
        finish = world.FindAny("finishPointObj")->GetComponent<FinishPointLastLevel>();
        Run(0.1f);
    }
    Collider& Chassis(GameObject* o) const { return *o->GetComponent<BoxCollider>(); }
    /// Harvests cells until the objective moves on (an unloading call) or the field runs out.
    int HarvestUntilCalled() {
        // The index next moves on before each contact and is kept between calls, so no cell is
        // touched twice and the second call goes on from cell 22. A contact made while the
        // harvester is full would be lost, since it is ignored yet uses up the cell.
        const int objective = level->currentObjective;
        while (next < int(level->crops.size()) && level->currentObjective == objective)
            hcc->OnTriggerEnter(*level->crops[size_t(next++)]->GetComponent<BoxCollider>());
        return level->totalCropsCut;
    }
    /// Takes `vehicle` out of every zone, then puts it down inside `zone`: the trigger meets it
    /// in the next physics step.
    void DriveInto(GameObject* vehicle, GameObject& zone) {
        vehicle->transform().SetPosition({-60, 0.2f, -60});
        Run(0.04f);
        vehicle->transform().SetPosition(zone.transform().position() + Vec3{0, 0.2f, 0});
        Run(0.04f);
    }
    void Park() {
        // The hitch gets 3.1 s to finish before the tractor reaches the parking zone, which does
        // nothing while no machine is hitched.
        hitch->OnTriggerEnter(BoxOf(trolly));
        Run(3.1f);
        DriveInto(tractor, parking->gameObject());
    }
    FollowCamera& Camera() const { return *farmFixtureCamera(); }
};

TEST(Harvest, TrolleyHarvesterTwoUnloadingsAndTheTipToTheResultScreen) {
    HarvestScene s;
    // With nothing hitched the parking point waits.
    s.DriveInto(s.tractor, s.parking->gameObject());
    EXPECT_TRUE(s.parking->gameObject().activeSelf());
    s.tractor->transform().SetPosition({0, 0, 0});
    EXPECT_FALSE(s.harvester->activeSelf());

    s.Park();
    EXPECT_EQ(s.level->currentObjective, 2);
    EXPECT_FALSE(s.parking->gameObject().activeSelf());
    EXPECT_FALSE(s.parking->colliderRef->activeSelf());
    EXPECT_LT(Distance(s.trolly.root->transform().position(), {40, 0, -8}), 1e-4f);
    EXPECT_LT(Distance(s.tractor->transform().position(), {40, 0, 0}), 1e-4f);
    EXPECT_EQ(s.Constraints(s.trolly.root), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(s.Driving());
    EXPECT_FALSE(s.trolly.root->GetComponent<Trailer>()->enabled());
    EXPECT_TRUE(s.harvester->activeSelf());
    EXPECT_EQ(HarvestVehicle(), s.harvester);
    EXPECT_EQ(s.Camera().target, s.harvester);
    EXPECT_EQ(s.Camera().distance, 16);
    EXPECT_EQ(s.Camera().height, 7);
    EXPECT_EQ(s.gc->minimapRenderer->camera(), s.harvester->GetComponent<MinimapCamera>());

    // 20 of 40 cells show 50%, and the contact after that, the 21st, is counted and makes the
    // call.
    EXPECT_EQ(s.HarvestUntilCalled(), 21) << "the cell after the bar showed 50 %";
    EXPECT_TRUE(s.unloading->gameObject().activeSelf());
    EXPECT_EQ(s.level->currentObjective, 3);

    // Only the harvester unloads.
    s.unloading->OnTriggerEnter(s.Chassis(s.tractor));
    EXPECT_EQ(s.unloading->count, 0);
    auto* animator = s.harvester->GetComponent<Animator>();
    GameObject* load = s.unloading->seedsInTrolly;
    s.DriveInto(s.harvester, s.unloading->gameObject());
    EXPECT_EQ(animator->currentState(), "Loading");
    EXPECT_EQ(s.unloading->count, 1);
    EXPECT_FALSE(s.unloading->gameObject().child(0)->activeSelf());
    EXPECT_EQ(s.Constraints(s.harvester), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(s.gc->controlsUI->activeSelf());
    // One unloading runs about 7 s: the particles are on and the full flag is cleared after about
    // 1 s, the particles are off with the load at half height after about 4 s, and the harvester
    // is free again after about 7 s. The checks sit at 1.05, 4.05 and 7.05 s after the drive in.
    s.Run(1.05f);
    EXPECT_TRUE(s.unloading->seedParticles->activeSelf());
    EXPECT_TRUE(load->activeSelf());
    EXPECT_FALSE(s.hcc->isHalfFilledHarvester);
    s.Run(3);
    EXPECT_FALSE(s.unloading->seedParticles->activeSelf());
    EXPECT_EQ(animator->currentState(), "Unloading");
    EXPECT_NEAR(load->transform().localScale().y, 0.5f, 1e-4f);
    EXPECT_EQ(s.level->currentObjective, 3);
    s.Run(3);
    EXPECT_EQ(s.level->currentObjective, 4);
    EXPECT_EQ(s.Constraints(s.harvester), RigidbodyConstraints::None);
    EXPECT_TRUE(s.gc->controlsUI->activeSelf());
    EXPECT_TRUE(s.unloading->gameObject().activeSelf()) << "live for the second unloading";

    EXPECT_EQ(s.HarvestUntilCalled(), 39) << "the cell after 95 %";
    EXPECT_EQ(s.level->currentObjective, 5);
    // The minimap has passed to the tractor by now, while the harvester still has an unloading to
    // make.
    EXPECT_EQ(s.gc->minimapRenderer->camera(), s.tractor->GetComponent<MinimapCamera>());

    s.DriveInto(s.harvester, s.unloading->gameObject());
    s.Run(4.0f);
    // Each unloading adds half: 0.5 after the first, 1.0 after this one.
    EXPECT_NEAR(load->transform().localScale().y, 1.0f, 1e-4f);
    EXPECT_TRUE(s.harvester->activeSelf());
    s.Run(3);
    // The hand-back: the tractor and the trolley are live again.
    EXPECT_FALSE(s.harvester->activeSelf());
    EXPECT_EQ(HarvestVehicle(), s.tractor);
    EXPECT_TRUE(s.Driving());
    EXPECT_EQ(s.Constraints(s.tractor), RigidbodyConstraints::None);
    EXPECT_TRUE(s.trolly.root->GetComponent<Trailer>()->enabled());
    EXPECT_EQ(s.Constraints(s.trolly.root), RigidbodyConstraints::None);
    EXPECT_EQ(s.Camera().target, s.tractor);
    // The hand-back sets 18.58 and 4, not the 15 and 6 given in the trolley's data.
    EXPECT_EQ(s.Camera().distance, 18.58f);
    EXPECT_EQ(s.Camera().height, 4);
    EXPECT_EQ(s.level->currentObjective, 6);
    EXPECT_FALSE(s.gc->progressSlider->gameObject().activeSelf());
    EXPECT_TRUE(s.finish->gameObject().activeSelf());
    EXPECT_TRUE(s.gc->arrowDir->activeSelf());
    EXPECT_FALSE(s.unloading->gameObject().activeSelf());
    // 39 of 40 cells were cut, so the level is finished by the tip, not by completing the field.
    EXPECT_LT(s.level->totalCropsCut, 40) << "the last cells stay standing";

    s.DriveInto(s.tractor, s.finish->gameObject());
    EXPECT_FALSE(s.finish->gameObject().child(0)->activeSelf());
    EXPECT_FALSE(s.Driving());
    EXPECT_EQ(s.Constraints(s.tractor), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(s.trolly.root->GetComponent<Trailer>()->enabled());
    EXPECT_EQ(s.Camera().distance, 22);
    EXPECT_EQ(s.Camera().height, 4);
    EXPECT_EQ(s.trolly.root->GetComponent<Animator>()->currentState(), "TrollyOpen");
    // The dust starts about 2 s after the finish contact and the result screen opens about 5 s
    // after it; each pair of runs checks just before and just after.
    s.Run(1.9f);
    EXPECT_FALSE(s.finish->dustParticles->activeSelf());
    s.Run(0.1f);
    EXPECT_TRUE(s.finish->dustParticles->activeSelf());
    s.Run(2.9f);
    EXPECT_FALSE(s.gc->gameCompleteScreen->activeSelf());
    s.Run(0.1f);
    EXPECT_TRUE(s.gc->gameCompleteScreen->activeSelf());
    EXPECT_NEAR(load->transform().localScale().x, 0, 1e-4f);
}

TEST(Harvest, SecondUnloadingStartedBefore95PercentHandsBackAtOnce) {
    HarvestScene s;
    s.Park();
    s.HarvestUntilCalled();
    s.DriveInto(s.harvester, s.unloading->gameObject());
    s.Run(7.1f);
    // Five more cells make 26 of 40, or 65%, well short of the 95% call. The second visit must
    // still end the harvest, so it is the number of unloadings that decides, not the progress.
    for (int i = 0; i < 5; ++i)
        s.hcc->OnTriggerEnter(*s.level->crops[size_t(s.next++)]->GetComponent<BoxCollider>());
    // The zone stayed on after the first unloading, which lets the harvester enter it uncalled.
    s.DriveInto(s.harvester, s.unloading->gameObject());
    s.Run(7.1f);
    EXPECT_FALSE(s.harvester->activeSelf());
    EXPECT_TRUE(s.finish->gameObject().activeSelf());
    EXPECT_EQ(s.level->totalCropsCut, 26);
}

TEST(Harvest, UnloadingStandsStillWhilePaused) {
    HarvestScene s;
    s.Park();
    s.HarvestUntilCalled();
    s.DriveInto(s.harvester, s.unloading->gameObject());
    s.Run(2);
    // Stopped 2 s into the 7 s unloading. 1500 frames at time scale 0 add no game time, so the
    // objective stays at 3 until the remaining 5 s have run.
    s.world.clock().SetTimeScale(0);
    s.Run(30);
    EXPECT_EQ(s.level->currentObjective, 3);
    s.world.clock().SetTimeScale(1);
    s.Run(5.1f);
    EXPECT_EQ(s.level->currentObjective, 4);
}

}  // namespace
}  // namespace furrow
