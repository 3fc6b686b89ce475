// MenuController: level list, garage and skin panel.
#include <algorithm>

#include "game/flow/SaveKeys.h"
#include "game/menu/LevelSelectionBtnController.h"
#include "game/menu/MenuAnimations.h"
#include "game/menu/MenuController.h"
#include "game/menu/SkinSelection.h"
#include "game/menu/VehicleStats.h"
#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace furrow {

void MenuController::ClearList() { activeBtns.clear(); }

void MenuController::CheckLastUnlockedLevel() {
    activeBtns.clear();
    for (LevelSelectionBtnController* b : levels)
        if (b && !b->isLocked) activeBtns.push_back(b);
    temp = int(activeBtns.size());
    for (LevelSelectionBtnController* b : levels)
        if (b) {
            menu::anim::Switch(b->gameObject(), 0, false);
            if (b->nextMark) b->nextMark->SetActive(false);
        }
    // The badge goes on the highest level reached: a pack's first level is open from the start
    // without being reached, so it counts only once the level after it is open too.
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    LevelSelectionBtnController* next = nullptr;
    for (LevelSelectionBtnController* b : activeBtns) {
        const int i = b->levelIndex;
        const bool reached = i == 0 || !PackLevelKeys::OpensUnlocked(mode, i) ||
                             Prefs::GetInt(PackLevelKeys::Unlocked(mode, i + 1)) == 1;
        if (reached && (!next || i > next->levelIndex)) next = b;
    }
    if (next) {
        menu::anim::Switch(next->gameObject(), 0, true);
        if (next->nextMark) next->nextMark->SetActive(true);
    }
}

void MenuController::OpenLevelSelection() {
    levelSelectionPanel->SetActive(true);
    // The mode must be stored before this panel opens, because both the level count and the locks
    // are looked up by it. A mode without an entry in levelCounts shows every button; with a count
    // of 10, levelIndex 0 to 9 stay visible.
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    const auto count = levelCounts.find(mode);
    for (LevelSelectionBtnController* b : levels) {
        if (!b) continue;
        // Only the levels the mode has; a button shown for the first time reads its lock when
        // it wakes, the others read it again for this mode.
        const bool exists = count == levelCounts.end() || b->levelIndex < count->second;
        b->gameObject().SetActive(exists);
        if (exists && b->awoken()) b->ReadLock();
        if (!exists) b->isLocked = true;  // no such level: it cannot be the highest unlocked
    }
}

void MenuController::OpenGarage(GameObject* from) {
    if (from) from->SetActive(false);
    // The garage opens on the tractor the level will be played with, so what the player sees is
    // what Play drives.
    const int chosen = Prefs::GetInt(keys::kSelectedTractor);
    const bool owned = chosen >= 0 && chosen < int(tractorScrollBtns.size()) &&
                       Prefs::GetInt(PackTractorKeys::Purchased(chosen)) == 1;
    vehicleSelectionIndex = owned ? chosen : 0;
    Prefs::SetInt(keys::kTempVS, vehicleSelectionIndex);
    vehicleSelectionPanel->SetActive(true);
    BtnCheck();
    if (VehicleStats* entry = EntryInView(); entry && entry->awoken()) entry->ShowInGarage();
    if (vehicleSelectionSelectBtn) vehicleSelectionSelectBtn->interactable = true;
    // Play is offered when the tractor in view is the one it would start.
    if (playBtnVehicleSelection)
        playBtnVehicleSelection->gameObject().SetActive(chosen == vehicleSelectionIndex);
    vehicleIndex = 0;
}

VehicleStats* MenuController::EntryInView() const {
    if (vehicleSelectionIndex < 0 || vehicleSelectionIndex >= int(tractorScrollBtns.size()))
        return nullptr;
    GameObject* entry = tractorScrollBtns[size_t(vehicleSelectionIndex)];
    return entry ? entry->GetComponent<VehicleStats>() : nullptr;
}

void MenuController::BtnCheck() {
    if (vehicleSelectionIndex < 0) return;
    ArrowStates();
    CheckVehicleStats();
}

void MenuController::ArrowStates() {
    if (previousBtnVehicleSelection)
        previousBtnVehicleSelection->interactable = vehicleSelectionIndex != 0;
    if (nextBtnVehicleSelection)
        nextBtnVehicleSelection->interactable =
            vehicleSelectionIndex < int(tractorScrollBtns.size()) - 1;
    ShowGaragePage();
}

void MenuController::ShowGaragePage() {
    const int count = int(tractorScrollBtns.size());
    const int page = std::max(0, vehicleSelectionIndex) / kGaragePageSize;
    const int pages = (count + kGaragePageSize - 1) / kGaragePageSize;
    for (int i = 0; i < count; ++i)
        if (GameObject* entry = tractorScrollBtns[size_t(i)])
            entry->SetActive(i / kGaragePageSize == page);
    if (garagePageText) {
        garagePageText->gameObject().SetActive(pages > 1);
        // Numbers only: nothing here for the catalogue.
        std::string shown = std::to_string(page + 1);
        shown += " / " + std::to_string(pages);
        garagePageText->SetText(shown);
    }
}

void MenuController::CheckVehicleStats() {
    VehicleStats* stats = EntryInView();
    if (!stats) return;
    GameObject* entry = &stats->gameObject();
    if (handlingSlider) handlingSlider->SetValue(float(stats->handling));
    if (powerSlider) powerSlider->SetValue(float(stats->power));
    if (brakeSlider) brakeSlider->SetValue(float(stats->brake));
    if (vehicleNameText) {
        if (auto* caption =
                entry->GetComponent<Button>() ? entry->GetComponent<Button>()->caption() : nullptr)
            vehicleNameText->SetText(caption->text());
    }
}

void MenuController::StepVehicleSelection(int step) {
    const int next = vehicleSelectionIndex + step;
    if (next < 0 || next >= int(tractorScrollBtns.size())) return;
    vehicleSelectionIndex = next;
    ArrowStates();
    CheckVehicleStats();
    // The tractor in view sets the buttons, as a tap on its entry does.
    if (VehicleStats* entry = EntryInView()) entry->ShowInGarage();
    ClickSound();
}

void MenuController::OnClickNextVehicleSelectionBtn() { StepVehicleSelection(1); }
void MenuController::OnClickPreviousVehicleSelectionBtn() { StepVehicleSelection(-1); }

void MenuController::OnClickPurchaseBtnVS() {
    if (vhRef) vhRef->OnClickPurchaseBtn();
    ClickSound();
}

void MenuController::OnClickSelectBtnVehicleSelection() {
    PackTractorKeys::Select(Prefs::GetInt(keys::kTempVS));
    if (playBtnVehicleSelection) playBtnVehicleSelection->gameObject().SetActive(true);
    if (vehicleSelectionSelectBtn) vehicleSelectionSelectBtn->interactable = false;
    ClickSound();
}

void MenuController::OnClickGaragePlayBtn() {
    ClickSound();
    StartGamePlay();
}

void MenuController::OnClickSelectSkinBtn() {
    skinSelectionPanel->SetActive(true);
    vehicleSelectionPanel->SetActive(false);
    // All groups are hidden before one is shown, so the skins of a tractor viewed earlier do not
    // stay on screen. If the browsed tractor has no group, none is shown.
    for (GameObject* group : skinsScroll)
        if (group) group->SetActive(false);
    if (vehicleSelectionIndex >= 0 && vehicleSelectionIndex < int(skinsScroll.size()))
        if (GameObject* group = skinsScroll[size_t(vehicleSelectionIndex)]) group->SetActive(true);
    ClickSound();
}

void MenuController::OnClickPurchaseBtnSS() {
    if (ssRef) ssRef->OnClickPurchaseBtn();
    ClickSound();
}

void MenuController::LeaveSkinSelection() {
    skinSelectionPanel->SetActive(false);
    vehicleSelectionPanel->SetActive(true);
    // A locked skin was only previewed: it comes off, and the panel opens next time with nothing
    // to buy until a locked skin is tapped again.
    ssRef = nullptr;
    if (skinSelectionPurchaseBtn) skinSelectionPurchaseBtn->gameObject().SetActive(false);
    if (skinSelectionSelectBtn) skinSelectionSelectBtn->gameObject().SetActive(true);
    const size_t tractor = size_t(std::max(0, vehicleSelectionIndex));
    if (tractor >= showroomMaterials.size() || tractor >= gamePlayMaterials.size()) return;
    Material* showroom = showroomMaterials[tractor].get();
    const Material* gamePlay = gamePlayMaterials[tractor].get();
    if (!showroom || !gamePlay) return;
    // The showroom shows the paint the tractor drives with.
    if (gamePlay->texture()) {
        SkinSelection::Paint(*showroom, gamePlay->texture());
    } else {
        showroom->SetTexture(nullptr);
        showroom->SetColor(gamePlay->color());
    }
}

}  // namespace furrow
