#include "game/autopilot/AutopilotErrands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "game/farming/AttachEquipment.h"
#include "game/farming/CropsCollision.h"
#include "game/farming/FreeModeCropsCollision.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

/// Metres more a person drives the tool past the field before turning: aiming well ahead, they
/// would cut the corner and leave the last cells of a pass standing.
constexpr float kPersonOverrun = 3;

template <class Fn>
void ForEachBelow(GameObject& o, const Fn& visit) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject* child = o.child(i);
        visit(*child);
        ForEachBelow(*child, visit);
    }
}

/// The solid box of an object, or its trigger when `trigger`.
BoxCollider* Box(const GameObject& o, bool trigger) {
    for (const auto& comp : o.components())
        if (auto* box = dynamic_cast<BoxCollider*>(comp.get()))
            if (box->isTrigger == trigger) return box;
    return nullptr;
}

bool Live(const GameObject* o) { return o && o->activeInHierarchy(); }

/// A trigger that still acts: shown, its box switched on.
bool LiveTrigger(const GameObject* o) {
    if (!Live(o)) return false;
    BoxCollider* box = Box(*o, true);
    return box && box->enabled();
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

/// The running level's farming definition, through the controller of this scene.
LevelController* FarmingLevel() {
    GameController* gc = GameController::instance;
    if (!gc || Prefs::GetString(keys::kSelectedMode) != keys::kFarming) return nullptr;
    const int level = Prefs::GetInt(keys::kSelectedLevel);
    if (level < 0 || size_t(level) >= gc->storyModeLevels.size()) return nullptr;
    return gc->storyModeLevels[size_t(level)]->GetComponent<LevelController>();
}

FreeModeController* FreeMode() {
    GameController* gc = GameController::instance;
    return gc && Prefs::GetString(keys::kSelectedMode) == keys::kFreeMode ? gc->fmc : nullptr;
}

TransportLevelController* TransportLevel() {
    GameController* gc = GameController::instance;
    return gc && Prefs::GetString(keys::kSelectedMode) == keys::kTransport ? gc->tlc : nullptr;
}

/// The object that holds the running level's content.
GameObject* LevelRoot() {
    if (LevelController* level = FarmingLevel()) return &level->gameObject();
    if (TransportLevelController* transport = TransportLevel()) return &transport->gameObject();
    if (FreeModeController* freeMode = FreeMode()) return &freeMode->gameObject();
    return nullptr;
}

/// The first object of that name below the running level's root, in tree order. Asked every
/// frame for the same few names: what was found is kept while no object anywhere has been
/// made, freed, renamed or moved to another parent.
GameObject* Named(const char* name) {
    GameObject* root = LevelRoot();
    if (!root) return nullptr;
    static struct {
        const GameObject* root = nullptr;
        uint64_t stamp = 0;
        std::map<std::string, GameObject*, std::less<>> found;
    } kept;
    if (kept.root != root || kept.stamp != GameObject::TreeStamp()) {
        kept.root = root;
        kept.stamp = GameObject::TreeStamp();
        kept.found.clear();
    }
    if (auto it = kept.found.find(std::string_view(name)); it != kept.found.end())
        return it->second;
    GameObject* found = nullptr;
    ForEachBelow(*root, [&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    kept.found.emplace(name, found);
    return found;
}

bool Frozen(const GameObject& vehicle) {
    auto* body = vehicle.GetComponent<RigidBody>();
    return body && body->constraints() != RigidbodyConstraints::None;
}

}  // namespace

GameObject* AutopilotErrands::LiveVehicle() {
    GameController* gc = GameController::instance;
    if (!gc) return nullptr;
    if (GameObject* harvester = Named("harvester"))
        if (Live(harvester))
            if (auto* vc = harvester->GetComponent<VehicleController>(); vc && vc->isControllerOn())
                return harvester;
    return gc->tractor();
}

GameObject* AutopilotErrands::Hitchable(World&, const Vec3& from) const {
    GameObject* root = LevelRoot();
    if (!root) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    ForEachBelow(*root, [&](GameObject& o) {
        if (o.tag() != keys::kTagConnectMachine || !o.activeInHierarchy()) return;
        BoxCollider* box = Box(o, false);
        if (!box || !box->enabled()) return;
        const float distance = FlatDistance(o.transform().position(), from);
        if (distance < bestDistance) bestDistance = distance, best = &o;
    });
    return best;
}

std::vector<GameObject*> AutopilotErrands::CellsToWork(GameObject* machine) const {
    std::vector<GameObject*> out;
    const std::vector<GameObject*>* cells = nullptr;
    if (LevelController* level = FarmingLevel()) cells = &level->crops;
    if (FreeModeController* freeMode = FreeMode()) {
        // A free-mode machine works the farm it belongs to.
        GameObject* work = machine ? machine->FindChild("work") : nullptr;
        auto* cropContact = work ? work->GetComponent<FreeModeCropsCollision>() : nullptr;
        cells = cropContact && cropContact->is2ndCrop ? &freeMode->crops2 : &freeMode->crops1;
    }
    if (!cells) return out;
    for (GameObject* cell : *cells) {
        if (!Live(cell)) continue;
        BoxCollider* box = Box(*cell, true);
        if (box && box->enabled()) out.push_back(cell);
    }
    return out;
}

FieldCoverage::Tool AutopilotErrands::ToolOf(GameObject& vehicle, GameObject* machine) const {
    FieldCoverage::Tool tool;
    GameObject* work = (machine ? machine : &vehicle)->FindChild("work");
    BoxCollider* box = work ? Box(*work, true) : nullptr;
    if (!box) return tool;
    const Transform& t = vehicle.transform();
    const Vec3 center = work->transform().TransformPoint(box->center);
    const Vec3 ahead = t.rotation() * Vec3::Forward();
    const float along = Dot(center - t.position(), ahead);
    tool.reach = (along < 0 ? -1.0f : 1.0f) * FlatDistance(center, t.position());
    tool.width = box->size.x * std::fabs(work->transform().lossyScale().x);
    return tool;
}

float AutopilotErrands::TurnRadius(GameObject& vehicle, GameObject* machine) const {
    auto* vc = vehicle.GetComponent<VehicleController>();
    float wheelbase = 2.5f, steer = 35;
    if (vc && !vc->settings.wheels.empty()) {
        float rearmost = 1e9f, frontmost = -1e9f;
        for (const WheelSettings& w : vc->settings.wheels)
            rearmost = std::min(rearmost, w.position.z),
            frontmost = std::max(frontmost, w.position.z);
        wheelbase = std::max(1.0f, frontmost - rearmost);
        steer = std::max(10.0f, vc->settings.maxSteerAngle);
    }
    // Room for the turn the vehicle can just make, and more for what it tows.
    bool towed = machine != nullptr;
    for (GameObject* up = machine; up; up = up->parent())
        if (up == &vehicle) towed = false;
    return wheelbase / std::tan(steer * kDeg2Rad) * 1.15f + (towed ? 1.5f : 0.5f);
}

AutopilotGoal AutopilotErrands::FieldWork(GameObject& vehicle, GameObject* machine,
                                          bool courseDone) {
    AutopilotGoal goal;
    const std::vector<GameObject*> cells = CellsToWork(machine);
    if (cells.empty()) {
        course_.clear();
        goal.kind = AutopilotGoal::Kind::Hold;
        return goal;
    }
    // A busy picker takes no pile: wait before the next one instead of passing it by.
    if (GameObject* work = (machine ? machine : &vehicle)->FindChild("work")) {
        BoxCollider* box = Box(*work, true);
        auto* picker = work->GetComponent<CropsCollision>();
        if (box && (!box->enabled() || (picker && picker->isMakingBale))) {
            const Vec3 at = work->transform().position();
            for (GameObject* cell : cells)
                if (FlatDistance(cell->transform().position(), at) < 6) {
                    goal.kind = AutopilotGoal::Kind::Hold;
                    return goal;
                }
        }
    }
    // Work the field nearest the vehicle that has cells left.
    std::map<GameObject*, std::vector<GameObject*>> byField;
    for (GameObject* cell : cells) byField[cell->parent()].push_back(cell);
    const Vec3 pos = vehicle.transform().position();
    GameObject* field = nullptr;
    float best = 1e9f;
    for (auto& [candidate, list] : byField) {
        const float distance = FlatDistance(candidate->transform().position(), pos);
        if (distance < best) best = distance, field = candidate;
    }
    const bool sameField = courseField_.get() == field;
    if (!course_.empty() && sameField && !courseDone) {
        goal.kind = AutopilotGoal::Kind::Course;
        goal.course = &course_;
        goal.courseId = courseId_;
        return goal;
    }
    rounds_ = sameField ? rounds_ + 1 : 0;
    courseField_ = ObjectRef(field);

    std::vector<Vec3> localCells;
    float cellSize = 3;
    for (GameObject* cell : byField[field]) {
        localCells.push_back(cell->transform().localPosition());
        if (BoxCollider* box = Box(*cell, true)) cellSize = box->size.x / 0.9f;
    }
    FieldCoverage plan(field->transform().position(), field->transform().rotation(), cellSize);
    FieldCoverage::Settings settings = coverage;
    settings.minTurnRadius = TurnRadius(vehicle, machine);
    if (person_) {
        settings.tolerance = std::max(settings.tolerance, 1.2f);
        settings.skipOrder = false;
        settings.overrun += kPersonOverrun;
    }
    // Rounds that mop up missed cells go one column a pass, slower, and one pass at a time: the
    // way to the next is planned round obstacles instead of a tight turn at the field's edge.
    if (rounds_ > 0) {
        settings.maxCellsPerPass = 1;
        settings.maxPasses = 1;
        settings.passKmh = std::min(settings.passKmh, 10.0f);
    }
    course_ = plan.Plan(localCells, pos, ToolOf(vehicle, machine), settings);
    // Come in from behind the first pass so the tool is in line when it meets the field.
    if (course_.size() >= 2) {
        const Vec3 dir = (course_[1].position - course_[0].position).Normalized();
        course_.insert(course_.begin(), {course_[0].position - dir * 8, settings.turnKmh, false});
    }
    ++courseId_;
    goal.kind = AutopilotGoal::Kind::Course;
    goal.course = &course_;
    goal.courseId = courseId_;
    return goal;
}

AutopilotGoal AutopilotErrands::Next(World& world, GameObject& vehicle, bool courseDone) {
    AutopilotGoal goal;
    GameController* gc = GameController::instance;
    if (!gc) return goal;
    if (Frozen(vehicle)) {
        goal.kind = AutopilotGoal::Kind::Hold;
        return goal;
    }
    auto reach = [&](GameObject* target) {
        goal.kind = AutopilotGoal::Kind::Reach;
        goal.target = target;
        return goal;
    };
    const bool driving = &vehicle != gc->tractor();  // the harvester
    if (driving) {
        // Called to unload: the unloading point shows its marker.
        GameObject* unload = Named("loadingPoint");
        if (LiveTrigger(unload) && unload->childCount() > 0 && Live(unload->child(0)))
            return reach(unload);
        return FieldWork(vehicle, nullptr, courseDone);
    }

    auto* hitch = vehicle.GetComponent<AttachEquipment>();
    if (hitch && !hitch->isAttached) {
        hitched_.reset();
        if (GameObject* machine = Hitchable(world, vehicle.transform().position()))
            return reach(machine);
        return goal;  // nothing to hitch: follow the route
    }
    if (hitch && hitch->isAttached && !hitched_ && hitch->temp)
        hitched_ = ObjectRef(&hitch->temp->gameObject());

    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode == keys::kTransport) {
        TransportLevelController* transport = TransportLevel();
        if (transport && Live(transport->objectsToPickup) && transport->objectsToPickup->parent())
            return reach(transport->objectsToPickup->parent());
        return goal;  // loaded: follow the route
    }
    if (mode == keys::kFarming) {
        // Fill the machine first where the level has a station for it.
        if (GameObject* root = LevelRoot()) {
            GameObject* station = nullptr;
            ForEachBelow(*root, [&](GameObject& o) {
                if (!station && o.name().rfind("stations.", 0) == 0 && LiveTrigger(&o))
                    station = &o;
            });
            if (station) return reach(station);
        }
        if (GameObject* park = Named("trollyPoint"); LiveTrigger(park)) return reach(park);
        if (GameObject* finish = Named("finishPointObj"); LiveTrigger(finish)) return reach(finish);
        if (Named("trollyPoint")) {  // the harvest level: the tractor waits for the harvester
            goal.kind = AutopilotGoal::Kind::Hold;
            return goal;
        }
    }
    return FieldWork(vehicle, hitched_.get(), courseDone);
}

}  // namespace furrow
