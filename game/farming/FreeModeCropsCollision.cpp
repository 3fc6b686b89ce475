/*
 * Lets a free-mode tool work the cells of its own farm, pays for them and makes a finished farm
 * grow back. OnTriggerEnter checks the layer and the farm, works the cell, raises that farm's
 * count in FreeModeController and then calls PayFor. The cell that brings the count up to the
 * farm's size schedules the matching TurnOn method, which restores the cells and clears the counts
 * so that work can start again.
 */
#include "game/farming/FreeModeCropsCollision.h"

#include <algorithm>
#include <vector>

#include "game/farming/CropField.h"
#include "game/farming/MachineType.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

bool Holds(const std::vector<GameObject*>& cells, const GameObject& cell) {
    return std::find(cells.begin(), cells.end(), &cell) != cells.end();
}

/// The farm (1 or 2) a cell belongs to, 0 for none.
int FarmOf(const FreeModeController& freeMode, const GameObject& cell) {
    // The field's own farm number decides first. A cell without a field, or in a field numbered 0,
    // is looked up in the two crop lists instead.
    if (const CropField* field = CropField::Of(cell); field && field->farm > 0) return field->farm;
    if (Holds(freeMode.crops1, cell)) return 1;
    if (Holds(freeMode.crops2, cell)) return 2;
    return 0;
}

void SetFreeCellGround(GameObject& cell, const std::shared_ptr<Material>& material) {
    if (GameObject* ground = cell.child(0))
        if (auto* r = ground->GetComponent<MeshRenderer>()) r->SetSharedMaterial(material);
}

// Takes both states because farm 2 cells stay visible: ploughing switches the box off and growing
// back switches it on.
void SetCollider(GameObject& cell, bool on) {
    if (auto* box = cell.GetComponent<BoxCollider>()) box->SetEnabled(on);
}

/// The fields of the cells back to nothing worked.
void ResetFields(const std::vector<GameObject*>& cells) {
    // Neighbouring list entries usually share a field, so remembering the last one avoids most
    // repeats. A field that turns up again later is simply reset twice, with the same result.
    CropField* last = nullptr;
    for (GameObject* cell : cells)
        if (CropField* field = cell ? CropField::Of(*cell) : nullptr; field && field != last) {
            field->Reset();
            last = field;
        }
}

}  // namespace

void FreeModeCropsCollision::Awake() { machineType = MachineType::KindOf(gameObject()); }

void FreeModeCropsCollision::OnTriggerEnter(Collider& other) {
    GameObject& cell = other.gameObject();
    if (cell.layer() != keys::kCropLayer) return;
    machineType = MachineType::KindOf(gameObject());
    FreeModeController* freeMode = FreeModeController::instance;
    if (!freeMode) return;
    // A tool works its own farm only: counting the other farm's cells would leave that farm
    // unable ever to be completed and to grow back.
    if (FarmOf(*freeMode, cell) != (is2ndCrop ? 2 : 1)) return;
    if (is2ndCrop && freeMode->totalCropsCut2 < int32_t(freeMode->crops2.size())) {
        // With its box off, a ploughed cell is not met again and cannot pay twice before the farm
        // grows back.
        SetCollider(cell, false);
        SetFreeCellGround(cell, farmedLandMat);
        if (CropField* field = CropField::Of(cell)) field->MarkWorked();
        // With 40 cells, the 40th makes the count 40 and starts the delay. The count stays at 40
        // until the farm grows back, so the guard above keeps the regrowth from being scheduled
        // twice.
        if (++freeMode->totalCropsCut2 == int32_t(freeMode->crops2.size()))
            Invoke("TurnOnFarm2Crops", kRegrowDelay, [this] { TurnOnFarm2Crops(); });
    } else if (!is2ndCrop && freeMode->totalCropsCut1 < int32_t(freeMode->crops1.size())) {
        // Cut cells vanish as whole objects, so growing back only has to activate them again.
        cell.SetActive(false);
        if (CropField* field = CropField::Of(cell)) field->MarkWorked();
        if (++freeMode->totalCropsCut1 == int32_t(freeMode->crops1.size()))
            Invoke("TurnOnFarm1Crops", kRegrowDelay, [this] { TurnOnFarm1Crops(); });
    }
    PayFor(cell);
}

void FreeModeCropsCollision::PayFor(GameObject& cell) {
    GameController* gc = GameController::instance;
    if (gc && gc->coinsFx) {
        gc->coinsFx->transform().SetPosition(cell.transform().position());
        gc->coinsFx->SetActive(true);
    }
    // The upper bound of Range is exclusive, so the 1 is added to make the maximum payment
    // possible.
    const int coins = world().random().Range(kMinCoins, kMaxCoins + 1);
    // The new balance is stored before UpdateCoins is called, and it is stored even without a game
    // controller.
    Prefs::SetInt(keys::kCash, keys::SaturatingAdd(Prefs::GetInt(keys::kCash), coins));
    if (gc) gc->UpdateCoins();
}

void FreeModeCropsCollision::TurnOnFarm1Crops() {
    // Looked up again because this runs seconds after the contact, when the controller may be
    // gone.
    FreeModeController* freeMode = FreeModeController::instance;
    if (!freeMode) return;
    for (GameObject* cell : freeMode->crops1)
        if (cell) cell->SetActive(true);
    // Without this the count would stay at the farm's size and the guard in OnTriggerEnter would
    // refuse the regrown cells.
    freeMode->totalCropsCut1 = 0;
    ResetFields(freeMode->crops1);
}

void FreeModeCropsCollision::TurnOnFarm2Crops() {
    FreeModeController* freeMode = FreeModeController::instance;
    if (!freeMode) return;
    for (GameObject* cell : freeMode->crops2) {
        if (!cell) continue;
        // Undoes both steps of ploughing, the disabled box and the changed ground material.
        SetCollider(*cell, true);
        SetFreeCellGround(*cell, unFarmedLandMat);
    }
    freeMode->totalCropsCut2 = 0;
    ResetFields(freeMode->crops2);
}

}  // namespace furrow
