/*
 * Works the crop cells a machine's trigger touches and turns that work into level progress.
 * OnTriggerEnter drops contacts outside the crop layer, WorkCell changes the cell to suit the
 * machine kind, and CompletionCheck ends the level once the cut count equals the cell total. The
 * count lives in LevelController, and a branch that works a cell must call Count before Progress,
 * which computes the percentage from it. The harvester reads the progress bar back to decide when
 * to unload, so its stops depend on how Progress rounds.
 */
#include "game/farming/CropsCollision.h"

#include <string>

#include "game/farming/CropField.h"
#include "game/farming/FarmSteps.h"
#include "game/farming/MachineType.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

// Zero without a level controller. The contact guard, the progress bar and the completion check
// share this total.
int32_t CellTotal() {
    return LevelController::instance ? int32_t(LevelController::instance->crops.size()) : 0;
}

// Disables only the box, so the cell stays visible but is not met and counted a second time.
void ColliderOff(GameObject& cell) {
    if (auto* box = cell.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

// Cell parts are found by child index, with the ground at 0, so reordering a cell's children
// breaks this and the Show calls in WorkCell.
void SetGround(GameObject& cell, const std::shared_ptr<Material>& material) {
    if (GameObject* ground = cell.child(0))
        if (auto* r = ground->GetComponent<MeshRenderer>()) r->SetSharedMaterial(material);
}

// Called for each sown or sprayed cell; once the sprite is active the call does nothing.
void ShowIndicator(GameObject* sprite) {
    if (sprite && !sprite->activeInHierarchy()) sprite->SetActive(true);
}

}  // namespace

void CropsCollision::Awake() { machineType = MachineType::KindOf(gameObject()); }

Animator* CropsCollision::MachineAnimator() const {
    return gameObject().GetComponentInParent<Animator>();
}

void CropsCollision::OnTriggerEnter(Collider& other) {
    GameObject& cell = other.gameObject();
    if (cell.layer() != keys::kCropLayer) return;
    tempCollision = &other;
    machineType = MachineType::KindOf(gameObject());
    GameController* gc = GameController::instance;
    if (gc && gc->arrowDir && gc->arrowDir->activeInHierarchy()) gc->arrowDir->SetActive(false);
    LevelController* level = LevelController::instance;
    // Keeps the count from passing the total, which CompletionCheck relies on because it tests for
    // equality.
    if (level && level->totalCropsCut < CellTotal()) {
        WorkCell(cell);
        WorkingTail();
    }
    CompletionCheck();
}

// Raises two separate counts: the level's, which drives the bar and completion, and that of the
// cell's own field, if it has one.
void CropsCollision::Count(GameObject& cell) {
    if (LevelController::instance) ++LevelController::instance->totalCropsCut;
    if (CropField* field = CropField::Of(cell)) field->MarkWorked();
}

// A machine that is not ready returns before touching the cell's collider or count, so the same
// cell can still be worked on a later contact.
void CropsCollision::WorkCell(GameObject& cell) {
    using K = furrow::machineType;
    switch (machineType) {
        case K::grassCutter:
            cell.SetActive(false);
            Count(cell);
            Progress();
            break;
        case K::grassLiner:
            cell.SetActive(false);
            Count(cell);
            Progress();
            // After 25 cells, swaths have dropped at the 10th and 20th and tempCount stands at 5.
            if (++tempCount >= kCellsPerSwath) {
                if (GameObject* swath = Copy("swaths")) farm::SnapTo(*swath, objInstatiatePos);
                tempCount = 0;
            }
            break;
        case K::haymaker:
            cell.SetActive(false);
            Count(cell);
            if (GameObject* row = Copy("hayRows"); row && objInstatiatePos) {
                const Vec3 at = objInstatiatePos->transform().position();
                row->transform().SetPose(at, Quat::Euler(0, 90, 0));
                // The row sinks to just below zero height within a second. The tween takes a local
                // position but is given world x and z, which agree only while no parent offsets
                // the copy.
                Tweens::Of(world()).LocalPosition(row->transform(), {at.x, -0.2f, at.z}, 1.0f);
            }
            Progress();
            break;
        case K::grassPicker:
            // One run, one pile: a pile met while a bale is made is taken by a later run.
            if (isMakingBale) return;
            // Set before the routine starts and cleared by the routine when it ends. The pile
            // counts now, not when its bale is finished, so the last pile can complete the level
            // while its bale is still being made.
            isMakingBale = true;
            balePile_ = ObjectRef(&cell);
            // The pile stays visible until the bale routine takes it.
            Count(cell);
            Progress();
            StartRoutine(GrassPickerWorking(), "GrassPickerWorking");
            break;
        case K::landHorsch:
            ColliderOff(cell);
            Count(cell);
            SetGround(cell, farmedMat);
            Progress();
            break;
        case K::ruchAxis:
            if (!isFilledWithSeeds) return;
            ColliderOff(cell);
            Count(cell);
            SetGround(cell, ruchAxisFarmedMat);
            ShowIndicator(seedSprite);
            Progress();
            break;
        case K::waterTanker:
            if (!isFilldedWithWater) return;
            ColliderOff(cell);
            SetGround(cell, wateredLand);
            farm::Show(cell.child(1), true);
            Count(cell);
            Progress();
            break;
        case K::pesticideSeeds:
            if (!isFilldedWithPesticidesSeeds) return;
            ColliderOff(cell);
            SetGround(cell, pesticideSeeds);
            // Only the first four children of the plants object get the new mesh; absent ones are
            // skipped.
            if (GameObject* plants = cell.child(1))
                for (size_t i = 0; i < 4; ++i)
                    if (GameObject* plant = plants->child(i))
                        if (auto* r = plant->GetComponent<MeshRenderer>())
                            r->SetMesh(pesticideSeedFarmed);
            ShowIndicator(seedSprite);
            Count(cell);
            Progress();
            break;
        case K::sprayingTanker:
            if (!isFilldedWithSprayingChemicals) return;
            ColliderOff(cell);
            SetGround(cell, sparyedLand);
            farm::Show(cell.child(1), false);
            farm::Show(cell.child(2), true);
            ShowIndicator(seedSprite);
            Count(cell);
            Progress();
            break;
        case K::harvester: {
            if (isHalfFilledHarvester) return;
            ColliderOff(cell);
            SetGround(cell, harvestedMat);
            farm::Show(cell.child(1), false);
            farm::Show(cell.child(2), true);
            if (harvestorAnim) harvestorAnim->Play("Working");
            Count(cell);
            GameController* gc = GameController::instance;
            Slider* bar = gc ? gc->progressSlider : nullptr;
            if (bar) bar->gameObject().SetActive(true);
            // The bar still shows the percentage of the previous cell.
            const float shown = bar ? bar->value() : 0;
            // The bar holds whole percents, so the exact float comparison works. With 100 cells,
            // the 50th leaves 50 on the bar and the 51st, already worked and counted, starts the
            // unloading. Calling Progress before this read would shift the stop by one cell.
            if (shown == 50) {
                UnloadingCall();
            } else if (shown == 95) {
                UnloadingCall();
                if (GameObject* tractor = farm::CurrentTractor()) {
                    // A reading of 95 means the bar was found, so gc cannot be null here. The
                    // minimap moves to the tractor because the player drives it again after this
                    // unloading.
                    if (gc->minimapRenderer)
                        gc->minimapRenderer->SetCamera(tractor->GetComponent<MinimapCamera>());
                    if (gc->minimapRoutes) gc->minimapRoutes->SetStart(tractor);
                }
            }
            Progress();
            break;
        }
        // These kinds do nothing to a level cell. With no default label, compilers that warn about
        // unhandled enumerators can point out a newly added kind.
        case K::trolly:
        case K::grassCutterFreeMode:
        case K::landHorschFreeMode:
            break;
    }
}

// Returns null without a template, so callers check the result. One counter numbers all of a
// machine's copies, giving names such as "swaths.0" and "swaths.1".
GameObject* CropsCollision::Copy(const char* listName) {
    if (!instanstiateObj) return nullptr;
    GameObject* copy = world().Instantiate(*instanstiateObj);
    copy->SetName(std::string(listName) + "." + std::to_string(swathCount_++));
    copy->SetActive(true);
    return copy;
}

// The product is formed in 64 bits because cut times 100 would overflow 32 bits above about 21
// million cells. Dropping the fraction keeps 199 of 200 cells at 99 %, so 100 % appears only with
// the last cell. An empty level reads 0 %.
void CropsCollision::Progress() {
    GameController* gc = GameController::instance;
    if (!gc || !gc->progressSlider) return;
    const int32_t total = CellTotal();
    const int32_t cut = LevelController::instance ? LevelController::instance->totalCropsCut : 0;
    // Whole percent, fraction dropped: 37 of 100 cells read 37 %.
    const int32_t percent = total > 0 ? int32_t((int64_t(cut) * 100) / total) : 0;
    Slider& bar = *gc->progressSlider;
    bar.gameObject().SetActive(true);
    bar.SetValue(float(percent));
    if (GameObject* labelObject = bar.gameObject().child(3))
        if (auto* label = labelObject->GetComponent<Text>())
            label->SetText(std::to_string(percent) + "%");
}

// Runs before CompletionCheck, so on the last cell the particles end up hidden and "CloseMachine"
// is the last clip requested.
void CropsCollision::WorkingTail() {
    farm::Show(particleFx, true);
    if (Animator* animator = MachineAnimator()) animator->Play("Working");
}

void CropsCollision::CompletionCheck() {
    LevelController* level = LevelController::instance;
    if (!level || level->totalCropsCut != CellTotal()) return;
    // The level is won now, not when its result screen opens: the clock must not run out in the
    // delay between the two.
    if (GameController* gc = GameController::instance) gc->OnLevelWon();
    if (Animator* animator = MachineAnimator()) animator->Play("CloseMachine");
    farm::Show(seedSprite, false);
    farm::Show(particleFx, false);
    if (GameObject* tractor = farm::CurrentTractor()) {
        // Engine off and body frozen, so the tractor stays put during the delay before the result
        // screen.
        if (auto* vc = tractor->GetComponent<VehicleController>()) vc->engineRunning = false;
        farm::Freeze(*tractor);
    }
    Invoke("LevelComplete", kCompleteDelay, [this] { LevelComplete(); });
}

// The flag makes WorkCell refuse further cells while the harvester waits. The objective index goes
// up before ShowObjective so that the new objective is the current one when it is called.
void CropsCollision::UnloadingCall() {
    isHalfFilledHarvester = true;
    if (loadingPoint) {
        loadingPoint->SetActive(true);
        farm::Show(loadingPoint->child(0), true);
    }
    if (LevelController::instance) ++LevelController::instance->currentObjective;
    if (GameController::instance) GameController::instance->ShowObjective();
}

// Only opens the screen; the win itself was already reported in CompletionCheck.
void CropsCollision::LevelComplete() {
    if (GameController* gc = GameController::instance) farm::Show(gc->gameCompleteScreen, true);
}

}  // namespace furrow
