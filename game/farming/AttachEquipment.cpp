/*
 * Joins machines to the tractor and parts them again. A touch in the trigger records the machine
 * and runs Attach, which chooses by kind between a rigid mount under the hitch point and towing
 * through the machine's joint, and leaves the tractor frozen with its controls hidden. Both ways
 * schedule ShowObjective, which moves the objective on and, through EnableVehicle, gives control
 * back. Unhitching also takes two steps: the button handler lets the tool go at once and
 * ActivateFn re-arms it after the same delay.
 */
#include "game/farming/AttachEquipment.h"

#include <algorithm>

#include "game/farming/FarmSteps.h"
#include "game/farming/MachineType.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

MachineType* MachineOf(const Collider* collider) {
    return collider ? collider->gameObject().GetComponent<MachineType>() : nullptr;
}

}  // namespace

void AttachEquipment::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagConnectMachine) return;
    // What the tractor touched is remembered even while something is hitched (the reset button
    // then turns that machine), but only a free hitch point takes it.
    temp = &other;
    MachineType* machine = MachineOf(temp);
    // A touched object without a MachineType is handled as a grass cutter, with no stand pose.
    machineType = machine ? machine->machineType : furrow::machineType::grassCutter;
    equipmentAnimator = other.gameObject().GetComponent<Animator>();
    if (machine) farm::Show(machine->highlighter, false);
    tractorPosition = machine ? machine->tractorPosition : nullptr;
    Attach();
}

void AttachEquipment::Play(const char* state) {
    if (equipmentAnimator) equipmentAnimator->Play(state);
}

// The tractor is moved to the machine's stand pose first. The tool then becomes a child of the
// hitch point and its local pose is overwritten, so it sits at `height` there wherever it stood
// before.
void AttachEquipment::RigidHitch(float height) {
    AttachingInChild();
    GameObject& tool = temp->gameObject();
    tool.SetParent(backJoint, true);
    tool.transform().SetLocalPose({0, height, 0}, Quat::Identity());
    GuardTool(tool);
}

void AttachEquipment::GuardTool(GameObject& tool) {
    const auto* box = tool.GetComponent<BoxCollider>();
    if (!box || !backJoint) return;
    // The tractor's origin is on the ground: keep the guard above it, in the tool's frame.
    const float ground = tool.transform().InverseTransformPoint(transform().position()).y;
    // Example in the tool's frame: with the ground at 0 and a box 1 m high centred at 0.6, the
    // guard runs from max(0.1, 0.35) = 0.35 to 1.1, so it is 0.75 high and centred at 0.725.
    const float bottom = std::max(box->center.y - 0.5f * box->size.y, ground + kGuardClearance);
    const float top = box->center.y + 0.5f * box->size.y;
    if (top - bottom < 0.1f) return;
    // One guard at a time: a leftover one would keep its box in the tractor's body.
    if (guard_) world().Destroy(guard_);
    // A child of the hitch point with no body of its own is part of the tractor's body.
    guard_ = world().CreateObject("toolGuard", backJoint);
    guard_->transform().SetLocalPose(tool.transform().localPosition(),
                                     tool.transform().localRotation());
    ColliderDef def;
    def.size = {box->size.x, top - bottom, box->size.z};
    def.center = {box->center.x, 0.5f * (top + bottom), box->center.z};
    guard_->AddComponent<BoxCollider>(def)->friction = kGuardFriction;
}

void AttachEquipment::Attach() {
    // `temp` changes with each touch, so without this test a second machine would be hitched on
    // top of the first.
    if (isAttached || !temp) return;
    GameController* gc = GameController::instance;
    if (gc) {
        farm::Show(gc->fader, true);
        farm::Show(gc->controlsUI, false);
    }
    using K = furrow::machineType;
    switch (machineType) {
        case K::grassCutter:
            RigidHitch(0);
            Play("OpenMachine");
            break;
        case K::grassLiner:
        case K::landHorsch:
        case K::ruchAxis:
        case K::pesticideSeeds:
            RigidHitch(Prefs::GetInt(keys::kSelectedTractor) == 0 ? 0 : kBigTractorToolHeight);
            Play("OpenMachine");
            break;
        case K::haymaker:
            Play("CloseMachine");
            AttachingByJoints();
            break;
        case K::grassPicker:
            farm::Freeze(temp->gameObject());
            Play("CloseMachine");
            // The picker opens 5 s after the hitch, 2 s after ShowObjective has handed control
            // back.
            Invoke("GrassPickerFn", kPickerOpenDelay, [this] { GrassPickerFn(); });
            AttachingByJoints();
            break;
        case K::waterTanker:
        case K::sprayingTanker:
        case K::trolly:
            AttachingByJoints();
            Play("OpenMachine");
            break;
        case K::harvester:
            break;
        case K::grassCutterFreeMode:
        case K::landHorschFreeMode:
            RigidHitch(0);
            if (gc && gc->deAttachBtn) {
                if (auto* b = gc->deAttachBtn->GetComponent<Button>())
                    b->onClick.AddListener([this] { OnClickDeAttachBtn(); }, "OnClickDeAttachBtn");
                gc->deAttachBtn->SetActive(true);
            }
            Play("OpenMachine");
            break;
    }
    farm::Freeze(gameObject());
    if (auto* vc = gameObject().GetComponent<VehicleController>()) vc->SetControllerOn(false);
    // The machine's own box stays off until ActivateFn turns it on again; on a rigid mount the
    // guard collides in its place.
    if (auto* box = temp->gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    isAttached = true;
    hitched = &temp->gameObject();
}

void AttachEquipment::AttachingInChild() {
    farm::SnapTo(gameObject(), tractorPosition);
    if (GameController* gc = GameController::instance)
        if (MachineType* machine = MachineOf(temp))
            farm::Frame(*gc, machine->cameraDistance, machine->cameraHeight);
    Invoke("ShowObjective", kHandOverDelay, [this] { ShowObjective(); });
}

void AttachEquipment::AttachingByJoints() {
    farm::SnapTo(gameObject(), tractorPosition);
    GameObject& tool = temp->gameObject();
    auto* trailer = tool.GetComponent<Trailer>();
    if (trailer) trailer->SetTowingVehicle(gameObject().GetComponent<VehicleController>());
    if (auto* joint = tool.GetComponent<ConfigurableJoint>()) {
        joint->connectedBody = gameObject().GetComponent<RigidBody>();
        joint->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Limited,
                          JointMotion::Limited);
        // Only ever tightens the limit: a joint set to 120 degrees is cut to 80, one set to 45
        // keeps 45.
        joint->angularYLimit = std::min(joint->angularYLimit, kDrawbarLimitDegrees);
    }
    GameController* gc = GameController::instance;
    if (gc) {
        if (MachineType* machine = MachineOf(temp))
            farm::Frame(*gc, machine->cameraDistance, machine->cameraHeight);
        // The camera pulls back over the towed machine, so the tractor shows in front of it.
        if (FollowCamera* cam = farm::Camera(*gc))
            if (const auto* box = tool.GetComponent<BoxCollider>())
                cam->SetTowing(&gameObject(), &tool, box->size.z);
    }
    if (trailer) trailer->SetEnabled(true);
    LevelController* level = LevelController::instance;
    // Counted before the arrow is aimed below, so after the haymaker it points at the following
    // waypoint. An index past the end leaves the arrow without a target.
    if (machineType == furrow::machineType::haymaker && level) ++level->currentWayPoint;
    if (Prefs::GetString(keys::kSelectedMode) == keys::kFarming && level && gc && gc->arrowDir) {
        const int i = level->currentWayPoint;
        GameObject* target =
            i >= 0 && i < int(level->wayPoints.size()) ? level->wayPoints[size_t(i)] : nullptr;
        if (auto* arrow = gc->arrowDir->GetComponent<ArrowDir>()) arrow->target = target;
    }
    Invoke("ShowObjective", kHandOverDelay, [this] { ShowObjective(); });
}

void AttachEquipment::GrassPickerFn() { Play("OpenMachine"); }

// The mode's counter is raised before the controller is asked to show the objective, so it finds
// the new step. Free mode has no counter here and only sets the text.
void AttachEquipment::ShowObjective() {
    GameController* gc = GameController::instance;
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode == keys::kFarming) {
        if (LevelController::instance) ++LevelController::instance->currentObjective;
    } else if (mode == keys::kTransport) {
        if (TransportLevelController::instance)
            ++TransportLevelController::instance->currentObjective;
    } else if (mode == keys::kFreeMode) {
        if (gc && gc->objectiveText) gc->objectiveText->SetText("Cut the crops to earn coins!");
    }
    if (gc) gc->ShowObjective();
    EnableVehicle();
    if (temp) farm::Release(temp->gameObject());
}

// Undoes the tail of Attach for the tractor: body released, controller on, driving controls shown.
// ShowObjective releases the machine's body separately.
void AttachEquipment::EnableVehicle() {
    farm::Release(gameObject());
    if (auto* vc = gameObject().GetComponent<VehicleController>()) vc->SetControllerOn(true);
    if (GameController* gc = GameController::instance) farm::Show(gc->controlsUI, true);
}

// Does nothing unless something is hitched, so a second press is ignored.
void AttachEquipment::OnClickDeAttachBtn() {
    if (!isAttached) return;
    GameController* gc = GameController::instance;
    if (gc) farm::Show(gc->fader, true);
    // Relies on the tool being the hitch point's first child: RigidHitch parents it before the
    // guard is made, and anything placed under the point earlier would be taken instead.
    refHolder = backJoint ? backJoint->child(0) : nullptr;
    if (refHolder) refHolder->SetParent(world().Find(keys::kFreeModeObject), true);
    if (guard_) world().Destroy(guard_);
    guard_ = nullptr;
    if (gc) {
        if (FollowCamera* cam = farm::Camera(*gc)) cam->SetDistance(kUnhitchedCameraDistance);
        farm::Show(gc->deAttachBtn, false);
    }
    // The tool's box stays off for these 3 s although isAttached is cleared at once, which leaves
    // time to drive clear before the tool can be touched again.
    Invoke("ActivateFn", kHandOverDelay, [this] { ActivateFn(); });
    isAttached = false;
    hitched = nullptr;
}

void AttachEquipment::ActivateFn() {
    if (!refHolder) return;
    if (auto* box = refHolder->GetComponent<BoxCollider>()) box->SetEnabled(true);
    farm::Show(refHolder->child(3), true);
}

}  // namespace furrow
