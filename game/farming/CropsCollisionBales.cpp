// The grass picker's bale routine of CropsCollision: one pile in, one bale stacked.
#include <string>

#include "game/farming/CropsCollision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"

namespace furrow {
namespace {

// Slots of the stack in the holder's frame: a receiving column at the front, two full columns
// of three behind it.
constexpr float kSlotX = 0.77f;
constexpr float kTop = 4.0f, kMiddle = 2.5f, kBottom = 1.13f;
constexpr float kReceiving = -8.77f, kFirstColumn = -15.77f, kSecondColumn = -21.1f;
constexpr Vec3 kPickUpPoint{0, 0, -4.04f};
constexpr Vec3 kBaleScale{0.7489033f, 1.502996f, 0.9614262f};
constexpr int kMaxBales = 9;
constexpr float kMove = 1.0f;  // seconds of every bale move

void MoveBale(World& world, const std::vector<GameObject*>& bales, int number, float y, float z) {
    const size_t i = size_t(number - 1);
    if (i < bales.size() && bales[i])
        Tweens::Of(world).LocalPosition(bales[i]->transform(), {kSlotX, y, z}, kMove);
}

/// Pick-up moves of bale `baleNumber` (from 1): the bales already in the receiving column move up
/// to make room.
void PickUpMoves(World& world, const std::vector<GameObject*>& bales, int baleNumber) {
    if (baleNumber % 3 == 2) MoveBale(world, bales, baleNumber - 1, kMiddle, kReceiving);
    if (baleNumber % 3 == 0) {
        MoveBale(world, bales, baleNumber - 1, kMiddle, kReceiving);
        MoveBale(world, bales, baleNumber - 2, kTop, kReceiving);
    }
}

/// End moves of bale `baleNumber`: a full receiving column is carried back, and the first column
/// further.
void EndMoves(World& world, const std::vector<GameObject*>& bales, int baleNumber) {
    if (baleNumber == 3) {
        MoveBale(world, bales, 1, kTop, kFirstColumn);
        MoveBale(world, bales, 2, kMiddle, kFirstColumn);
        MoveBale(world, bales, 3, kBottom, kFirstColumn);
    } else if (baleNumber == 6) {
        MoveBale(world, bales, 1, kTop, kSecondColumn);
        MoveBale(world, bales, 2, kMiddle, kSecondColumn);
        MoveBale(world, bales, 3, kBottom, kSecondColumn);
        MoveBale(world, bales, 4, kTop, kFirstColumn);
        MoveBale(world, bales, 5, kMiddle, kFirstColumn);
        MoveBale(world, bales, 6, kBottom, kFirstColumn);
    }
}

}  // namespace

Routine CropsCollision::GrassPickerWorking() {
    co_await WaitSeconds(1);
    auto* trigger = gameObject().GetComponent<BoxCollider>();
    if (GameObject* pile = balePile_.get()) pile->SetActive(false);
    GameObject* bale = Copy("bales");
    if (bale) {
        bale->SetParent(containerforGrass, true);
        if (objInstatiatePos)
            bale->transform().SetPosition(objInstatiatePos->transform().position());
        bale->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        bale->transform().SetLocalScale(kBaleScale);
    }
    if (trigger) trigger->SetEnabled(false);
    co_await WaitSeconds(2);

    // The holder has room for nine bales; a tenth stays where it was made and the picker closes
    // its intake for good.
    if (hayCounter >= kMaxBales) {
        isMakingBale = false;
        co_return;
    }
    Animator* animator = MachineAnimator();
    if (animator) animator->Play("HayPicker");
    co_await WaitSeconds(1);

    const int baleNumber = hayCounter + 1;
    if (bale) Tweens::Of(world()).LocalPosition(bale->transform(), kPickUpPoint, kMove);
    grassPickerObjects.push_back(bale);
    PickUpMoves(world(), grassPickerObjects, baleNumber);
    co_await WaitSeconds(baleNumber % 3 == 0 ? 2 : 1);

    if (bale) bale->SetParent(grassHolder, true);
    co_await WaitSeconds(1.2);

    EndMoves(world(), grassPickerObjects, baleNumber);
    if (animator) animator->Play(baleNumber == kMaxBales ? "CloseMachine" : "OpenMachine");
    isMakingBale = false;
    if (trigger) trigger->SetEnabled(true);
    Log::Debug(std::to_string((baleNumber - 1) % 6 + 1));
    ++hayCounter;
}

}  // namespace furrow
