/*
 * Runs each frame in farming and free mode: finds the hitched tool, picks a target for it, aims
 * the arrow and decides whether to show it. `guidedTool_` remembers which tool the arrow was last
 * shown for, which is how a fresh hitch is told from one already guided.
 */
#include "game/gameplay/WorkArrow.h"

#include "game/farming/AttachEquipment.h"
#include "game/farming/MachineType.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelPlaces.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

/// A tool that works cells itself (not the trolley, which only carries the harvest).
bool WorksTheField(machineType kind) {
    return kind != machineType::trolly && kind != machineType::harvester;
}

}  // namespace

void WorkArrow::Update() {
    GameController* gc = GameController::instance;
    if (!gc || !gc->arrowDir || gc->levelWon) return;
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode != keys::kFarming && mode != keys::kFreeMode) return;
    GameObject* tractor = gc->tractor();
    auto* hitch = tractor ? tractor->GetComponent<AttachEquipment>() : nullptr;
    GameObject* tool =
        hitch && hitch->isAttached && hitch->temp ? &hitch->temp->gameObject() : nullptr;
    if (!tool || !WorksTheField(MachineType::KindOf(*tool))) {
        // Unhitched (free mode): the tool that was guided is gone, so is the way to its work.
        if (guidedTool_ && !tool) gc->arrowDir->SetActive(false);
        // A hitched trolley also ends here: the guided tool is forgotten but the arrow stays as it
        // is, since other code may be using it.
        guidedTool_.reset();
        return;
    }
    auto* vc = tractor->GetComponent<VehicleController>();
    // Leaves `guidedTool_` alone, so the hitch still counts as new once the controller is on.
    if (!vc || !vc->isControllerOn()) return;  // still being hitched

    GameObject* target = places::StationToReach();
    const bool toStation = target != nullptr;
    if (!target) target = places::NearestUnworkedCell(tractor->transform().position());
    // Aimed even while hidden, so it points the right way when shown again.
    if (auto* arrow = gc->arrowDir->GetComponent<ArrowDir>()) arrow->target = target;
    if (!target) {
        gc->arrowDir->SetActive(false);
        return;
    }
    Vec3 away = target->transform().position() - tractor->transform().position();
    away.y = 0;
    const bool newHitch = guidedTool_.get() != tool;
    // Only ever shows the arrow: at the default 20 m, a cell 15 m away leaves a hidden arrow
    // hidden, one 25 m away brings it back.
    if (newHitch || toStation || away.Length() > farFromWork) gc->arrowDir->SetActive(true);
    if (newHitch) guidedTool_ = ObjectRef(tool);
}

}  // namespace furrow
