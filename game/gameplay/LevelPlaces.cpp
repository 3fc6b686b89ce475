/*
 * Finds the player's next target by looking at the live object tree on each call, so an answer
 * holds only until the level changes. Each query first checks the saved mode and the controller it
 * needs, and gives null or an empty list when either does not fit. Component searches go through
 * one filter that drops hidden objects, and stations and harvest points must also have an enabled
 * box. The search for the nearest cell chains the field list, the cells of each field and the
 * worked test.
 */
#include "game/gameplay/LevelPlaces.h"

#include <limits>

#include "game/farming/CropField.h"
#include "game/farming/FinishPointLastLevel.h"
#include "game/farming/HarvesterLoadingPoint.h"
#include "game/farming/TrollyPointTrigger.h"
#include "game/farming/WaterTankTrigger.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/gameplay/WaypointerCollector.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Store.h"

namespace furrow::places {
namespace {

/// The object that holds the running level's fields.
GameObject* FieldsRoot() {
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode == keys::kFarming && LevelController::instance)
        return &LevelController::instance->gameObject();
    if (mode == keys::kFreeMode && GameController::instance && GameController::instance->fmc)
        return &GameController::instance->fmc->gameObject();
    return nullptr;
}

/// The components of kind T below `root` on shown objects, in tree order: what
/// GetComponentsInChildren gives, asked every frame. All of them, shown or not, are kept while
/// the tree stays as it is (no object made, freed, renamed or moved, no component added), so a
/// frame only filters them by what is shown now.
template <class T>
std::vector<T*> ShownBelow(const GameObject& root) {
    // Each T has its own slot, so looking up stations does not push out the kept fields. A slot
    // holds one root, and a call with another root replaces it.
    static struct {
        const GameObject* root = nullptr;
        uint64_t stamp = 0;
        std::vector<T*> all;
    } kept;
    // The stamp guards the kept raw pointers: once an object is freed they must not be followed,
    // so this test comes before any use of the list.
    if (kept.root != &root || kept.stamp != GameObject::TreeStamp()) {
        kept.root = &root;
        kept.stamp = GameObject::TreeStamp();
        kept.all = root.GetComponentsInChildren<T>(true);
    }
    std::vector<T*> shown;
    if (!root.activeInHierarchy()) return shown;
    for (T* c : kept.all)
        if (c->gameObject().activeInHierarchy()) shown.push_back(c);
    return shown;
}

// An object that is shown but has its box missing or switched off does not count, which lets the
// searches below pass over it.
bool LiveTrigger(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* box = o->GetComponent<BoxCollider>();
    return box && box->enabled();
}

}  // namespace

std::vector<CropField*> Fields() {
    GameObject* root = FieldsRoot();
    return root ? ShownBelow<CropField>(*root) : std::vector<CropField*>{};
}

std::vector<GameObject*> CellsOf(const CropField& field) {
    std::vector<GameObject*> cells;
    const GameObject& o = field.gameObject();
    // Looks at direct children only; a cell nested deeper is not found.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* cell = o.child(i); cell && cell->layer() == keys::kCropLayer)
            cells.push_back(cell);
    return cells;
}

bool IsWorked(const GameObject& cell) {
    // Tests the cell's own switch, not its parents', so hiding a whole field does not make its
    // cells count as worked.
    if (!cell.activeSelf()) return true;
    auto* box = cell.GetComponent<BoxCollider>();
    return !box || !box->enabled();
}

GameObject* NearestUnworkedCell(const Vec3& from) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CropField* field : Fields())
        for (GameObject* cell : CellsOf(*field)) {
            if (IsWorked(*cell)) continue;
            // Height is dropped and squared lengths are compared, which gives the same order
            // without a root. From (0, 5, 0), a cell at (3, 0, 4) scores 25 and beats one at (6,
            // 0, 0) with 36. On a tie the earlier cell stays.
            Vec3 d = cell->transform().position() - from;
            d.y = 0;
            if (const float distance = d.SqrLength(); distance < bestDistance)
                bestDistance = distance, best = cell;
        }
    return best;
}

GameObject* StationToReach() {
    if (Prefs::GetString(keys::kSelectedMode) != keys::kFarming || !LevelController::instance)
        return nullptr;
    // Takes the first live station in tree order, not the nearest.
    for (WaterTankTrigger* station :
         ShownBelow<WaterTankTrigger>(LevelController::instance->gameObject()))
        if (LiveTrigger(&station->gameObject())) return &station->gameObject();
    return nullptr;
}

GameObject* HarvestPointToReach() {
    if (Prefs::GetString(keys::kSelectedMode) != keys::kFarming || !LevelController::instance)
        return nullptr;
    const GameObject& level = LevelController::instance->gameObject();
    // The order of the three loops is the priority: a live loading point hides a trolly point, and
    // either hides the finish point.
    for (auto* p : ShownBelow<HarvesterLoadingPoint>(level))
        if (LiveTrigger(&p->gameObject())) return &p->gameObject();
    for (auto* p : ShownBelow<TrollyPointTrigger>(level))
        if (LiveTrigger(&p->gameObject())) return &p->gameObject();
    for (auto* p : ShownBelow<FinishPointLastLevel>(level))
        if (LiveTrigger(&p->gameObject())) return &p->gameObject();
    return nullptr;
}

GameObject* PickupToReach() {
    if (Prefs::GetString(keys::kSelectedMode) != keys::kTransport) return nullptr;
    TransportLevelController* t =
        GameController::instance ? GameController::instance->tlc : nullptr;
    if (!t || !t->objectsToPickup || !t->objectsToPickup->activeInHierarchy()) return nullptr;
    // The cargo object only decides whether there is a target; its parent is what gets returned.
    return t->objectsToPickup->parent();
}

GameObject* FieldGate() {
    if (Prefs::GetString(keys::kSelectedMode) != keys::kFarming || !LevelController::instance)
        return nullptr;
    GameObject* gate = nullptr;
    // Runs to the end without a break, so the last flagged point wins: with points 1 and 3
    // flagged, 3 is returned. Null entries are skipped.
    for (GameObject* point : LevelController::instance->wayPoints)
        if (auto* w = point ? point->GetComponent<WaypointerCollector>() : nullptr;
            w && w->isOnObjective)
            gate = point;
    return gate;
}

}  // namespace furrow::places
