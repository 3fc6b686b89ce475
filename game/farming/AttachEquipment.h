#pragma once
#include "game/farming/MachineKind.h"
#include "platform/core/Component.h"

namespace furrow {

class Animator;
class Collider;
class GameObject;

/// The tractor side of hitching tools and trailers. Driving the tractor's trigger volume into a
/// machine hitches it, rigidly on the hitch point or towed through the machine's joint, frames
/// the follow camera for it and, 3 s later, advances the objective and hands control back. Free
/// mode tools can be unhitched again with the unhitch button.
class AttachEquipment : public Component {
  public:
    /// Kind of the equipment last touched.
    furrow::machineType machineType = furrow::machineType::grassCutter;
    /// That equipment's stand pose.
    GameObject* tractorPosition = nullptr;
    /// The tractor's hitch point; rigidly hitched equipment becomes its child.
    GameObject* backJoint = nullptr;
    /// True while a piece of equipment is hitched.
    bool isAttached = false;
    /// The animator of the equipment last touched.
    Animator* equipmentAnimator = nullptr;
    /// The collider of the equipment last touched (its object is the equipment root).
    Collider* temp = nullptr;
    /// The equipment being unhitched (free mode).
    GameObject* refHolder = nullptr;
    /// The machine on the hitch now (null when none); unlike `temp`, touching a second machine
    /// while one is hitched does not change it.
    GameObject* hitched = nullptr;

    /// Height of rigidly hitched liner, plough and seeders on every tractor but the first, m.
    static constexpr float kBigTractorToolHeight = 1.5f;
    /// Seconds from a hitch to the hand-over, and from an unhitch to the re-armed tool.
    static constexpr float kHandOverDelay = 3.0f;
    /// Seconds from hitching a grass picker to its opening.
    static constexpr float kPickerOpenDelay = 5.0f;
    /// Widest a towed machine may swing round its drawbar, degrees either side: what a real
    /// drawbar allows, short of folding into the tractor.
    static constexpr float kDrawbarLimitDegrees = 80.0f;
    /// Follow-camera distance once a tool is unhitched, metres.
    static constexpr float kUnhitchedCameraDistance = 6.0f;

    void OnTriggerEnter(Collider& other) override;

    void Attach();
    void AttachingInChild();
    void AttachingByJoints();
    void GrassPickerFn();
    void ShowObjective();
    void EnableVehicle();
    void OnClickDeAttachBtn();
    void ActivateFn();

    /// Lowest a mounted tool's guard reaches above the ground, metres: clear of the ground and
    /// the crops, low enough to meet fence rails and walls.
    static constexpr float kGuardClearance = 0.35f;
    /// Its grip: low, so a tool brushing a fence slides along it.
    static constexpr float kGuardFriction = 0.05f;

  private:
    void Play(const char* state);
    void RigidHitch(float height);
    /// Gives a mounted tool a solid box in the tractor's body, so it stops at fences and walls
    /// like the tractor does (its own collider is off while it is hitched).
    void GuardTool(GameObject& tool);

    GameObject* guard_ = nullptr;
};

}  // namespace furrow
