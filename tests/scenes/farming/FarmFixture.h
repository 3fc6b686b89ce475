#pragma once
// A small farm for the farming components: ground, the gameplay controller with the HUD parts
// they touch, one real gameplay tractor and machines built by the level builders.
#include <memory>
#include <string>

#include "game/farming/AttachEquipment.h"
#include "game/farming/CropsCollision.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayMachines.h"
#include "scenes/GamePlayTractors.h"

namespace furrow::test {

struct FarmFixture {
    std::unique_ptr<Store> store = Store::InMemory();
    World world;
    GameController* gc = nullptr;
    LevelController* level = nullptr;
    GameObject* tractor = nullptr;
    AttachEquipment* hitch = nullptr;

    /// `mode` is stored as "SelectedMode" before anything wakes; the controller's own set-up is
    /// kept out of the way (it has no levels to show).
    explicit FarmFixture(const std::string& mode = "farming", int tractorIndex = 0) {
        Log::SetQuiet(true);
        Prefs::Use(store.get());
        Prefs::SetString("SelectedMode", "none");
        Prefs::SetInt("SelectedTractor", tractorIndex);
        GameObject* ground = world.CreateObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(ColliderDef{{600, 1, 600}, {}, false});

        gc = world.CreateObject("GameController")->AddComponent<GameController>();
        gc->levelTimer = 1e6f;  // the level clock never runs out here
        gc->fader = Hidden("fader");
        gc->controlsUI = Hidden("controlsUI");
        gc->gameCompleteScreen = Hidden("gameCompleteScreen");
        gc->objectivePopUp = Hidden("objectivePopUp");
        gc->objectiveText = world.CreateObject("objectiveText")->AddComponent<Text>();
        gc->vehicleCamera = BuildVehicleCamera(world);
        gc->vehicleCamera->SetActive(true);
        gc->deAttachBtn = world.CreateObject("DeAttachBtn");
        gc->deAttachBtn->AddComponent<Button>();
        gc->deAttachBtn->SetActive(false);
        GameObject* bar = world.CreateObject("progressSlider");
        gc->progressSlider = bar->AddComponent<Slider>();
        gc->progressSlider->maxValue = 100;
        for (const char* part : {"Background", "Fill Area", "Handle Slide Area"})
            world.CreateObject(part, bar);
        world.CreateObject("progressText", bar)->AddComponent<Text>();
        bar->SetActive(false);

        tractor = BuildTractor(world, 0, TractorSpec{});
        tractor->SetActive(true);
        hitch = tractor->GetComponent<AttachEquipment>();
        gc->tractors = {tractor};
        gc->currentTractor = 0;
        gc->arrowDir = tractor->child(4);
        tractor->GetComponent<VehicleController>()->SetControllerOn(true);
        farmFixtureCamera()->SetTarget(tractor);
        Prefs::SetString("SelectedMode", mode);
    }
    ~FarmFixture() { Prefs::Use(nullptr); }

    FollowCamera* farmFixtureCamera() const {
        return gc->vehicleCamera->GetComponent<FollowCamera>();
    }

    GameObject* Hidden(const std::string& name) {
        GameObject* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    /// A level definition with `objectives` texts, shown so it publishes itself.
    LevelController* Level(int objectives = 4) {
        GameObject* o = world.CreateObject("storyModeLevels.0");
        level = o->AddComponent<LevelController>();
        for (int i = 0; i < objectives; ++i)
            level->objectiveText.push_back("step " + std::to_string(i));
        for (int i = 0; i < 3; ++i)
            level->wayPoints.push_back(Hidden("wayPoints." + std::to_string(i)));
        return level;
    }

    /// A machine of `kind` standing on the ground at `at`, facing +Z.
    BuiltMachine Machine(machineType kind, Vec3 at = {0, 0, -20},
                         const std::string& name = "machines.0") {
        MachineData d;
        d.kind = kind;
        d.pose.position = at;
        d.cameraDistance = 13;
        d.cameraHeight = 5.5f;
        d.farm = kind == machineType::landHorschFreeMode ? 2 : 1;
        return BuildMachine(world, nullptr, name, d);
    }

    Collider& BoxOf(const BuiltMachine& m) { return *m.root->GetComponent<BoxCollider>(); }

    RigidbodyConstraints Constraints(GameObject* o) const {
        return o->GetComponent<RigidBody>()->constraints();
    }
    bool Driving() const { return tractor->GetComponent<VehicleController>()->isControllerOn(); }

    /// Runs frames of 1/50 s (one physics step each) for `seconds` of game time.
    void Run(float seconds) { world.RunFrames(int(seconds * 50 + 0.5f), 0.02); }
};

}  // namespace furrow::test
