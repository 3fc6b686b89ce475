#include "game/gameplay/GameController.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "game/ads/AdsManager.h"
#include "game/farming/AttachEquipment.h"
#include "game/flow/AccessOptions.h"
#include "game/flow/Loading.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/menu/MainMenuPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/World.h"
#include "platform/i18n/Phrase.h"
#include "platform/input/DeviceInput.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

/// Entry `index` of a list filled from scene data, or null (with a message) when it is missing.
GameObject* Entry(const std::vector<GameObject*>& list, int index, const char* what) {
    // A negative index, one past the end and an empty slot are treated alike: the message is
    // logged and null is returned, which Show accepts, so a gap in the scene data does not stop
    // the set-up.
    if (index >= 0 && index < int(list.size()) && list[size_t(index)]) return list[size_t(index)];
    Log::Error(std::string("gameplay: no ") + what + " " + std::to_string(index) + " in the scene");
    return nullptr;
}

void SetText(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

/// The HUD box around a label (the timer panel, the counter panel).
GameObject* PanelOf(Text* label) { return label ? label->gameObject().parent() : nullptr; }

// Movement along Y stays free, so a body held by this can still settle vertically while it can
// neither slide nor turn.
constexpr RigidbodyConstraints kResetConstraints = RigidbodyConstraints::FreezePositionX |
                                                   RigidbodyConstraints::FreezePositionZ |
                                                   RigidbodyConstraints::FreezeRotation;

/// The time limit of a shown level's definition, or nothing when the level has none.
template <class Definition>
std::optional<float> TimeOf(const Definition* d) {
    if (!d) return std::nullopt;
    return float(d->levelTime);
}

template <class Definition>
Definition* DefinitionOn(GameObject* level) {
    return level ? level->GetComponent<Definition>() : nullptr;
}

/// What set-up does for each mode, in the order the modes are tested.
struct ModeSetUp {
    const char* mode;
    int environment;  // index into `modes`
    bool hut;         // the farm's hut shown, instead of the extra scenery of the other modes
    bool counter;     // the checkpoint counter panel shown
    /// The mode's level objects; null in free mode, which has none and sets itself up.
    std::vector<GameObject*> GameController::*levels;
    const char* levelWhat;
    /// Takes up the definition of the level just shown (null when it is missing) and gives its
    /// time limit.
    std::optional<float> (*adopt)(GameController& gc, GameObject* shown);
};

/// The set-up of `mode`, or null for a mode the game does not know (which sets nothing up).
const ModeSetUp* ModeSetUpOf(const std::string& mode) {
    static const ModeSetUp kModes[] = {
        {keys::kFarming, 0, true, false, &GameController::storyModeLevels, "farming level",
         [](GameController&, GameObject*) { return TimeOf(LevelController::instance); }},
        {keys::kFreeMode, 1, false, false, nullptr, nullptr, nullptr},
        {keys::kTransport, 2, false, false, &GameController::transportModeLevels, "transport level",
         [](GameController& gc, GameObject* shown) {
             gc.tlc = DefinitionOn<TransportLevelController>(shown);
             return TimeOf(gc.tlc);
         }},
        {keys::kCheckpoint, 3, false, true, &GameController::checkPointLevels, "checkpoint level",
         [](GameController& gc, GameObject* shown) {
             gc.cplc = DefinitionOn<CheckPointLevelController>(shown);
             if (gc.cplc)
                 SetText(gc.checkpointText, "0/" + std::to_string(gc.cplc->checkPoints.size()));
             return TimeOf(gc.cplc);
         }},
    };
    for (const ModeSetUp& m : kModes)
        if (mode == m.mode) return &m;
    return nullptr;
}

}  // namespace

// Fractions are cut off, not rounded: 65.9 gives 1 minute and 65 % 60 = 5 seconds, so "01:05". Two
// digits are a minimum width, so 6000 seconds read "100:00".
std::string GameController::TimerLabel(float seconds) {
    const float shown = seconds > 0 ? seconds : 0;
    const int minutes = int(std::floor(shown / 60.0f));
    const int secs = int(std::trunc(shown)) % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    return buffer;
}

// The result can also be null for an index in range if that slot is empty, so callers test it
// before use.
GameObject* GameController::tractor() const {
    if (currentTractor < 0 || currentTractor >= int32_t(tractors.size())) return nullptr;
    return tractors[size_t(currentTractor)];
}

void GameController::ClickSound() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->BtnClickSound();
}

// Passes no callback, so callers carry on without waiting for the advert; without an AdsManager
// nothing happens.
void GameController::Interstitial() {
    if (AdsManager::Instance) AdsManager::Instance->Show_Ad_Inter(nullptr, false);
}

// ---------------------------------------------------------------- set-up and start

void GameController::Awake() {
    instance = this;
    currentTractor = Prefs::GetInt(keys::kSelectedTractor);
    const int level = Prefs::GetInt(keys::kSelectedLevel);
    Log::Debug(std::to_string(level) + "Current Level");
    SetUpMode(Prefs::GetString(keys::kSelectedMode), level);
    // Easy time stretches the level's clock only: rewards and unlocks are the level's own.
    easyTimeUsed = levelTimer > 0 && AccessOptions::EasyTime();
    levelTimer = AccessOptions::LevelSeconds(levelTimer);
    if (AdsManager::Instance) AdsManager::Instance->MainMenuBanner(false);
}

void GameController::SetUpMode(const std::string& mode, int level) {
    const ModeSetUp* m = ModeSetUpOf(mode);
    if (!m) return;
    Show(hutModel, m->hut);
    Show(extraEnv, !m->hut);
    Show(Entry(modes, m->environment, "mode environment"), true);
    Show(PanelOf(checkpointText), m->counter);
    if (!m->levels) {
        SetText(levelInfo, ShownText("Free Mode"));
        Show(PanelOf(timerText), false);
        Show(coinsTextObj, true);
        UpdateCoins();
        Show(resetPosBtn, true);
        return;
    }
    // Showing the level object runs its definition's creation step, which publishes it.
    GameObject* shown = Entry(this->*m->levels, level, m->levelWhat);
    Show(shown, true);
    // The one place the level clock is loaded from the level's time limit.
    if (const std::optional<float> time = m->adopt(*this, shown)) levelTimer = *time;
    SetText(levelInfo, Phrase("Level: {0}", {std::to_string(level + 1)}));
}

void GameController::Start() {
    Show(easyTimeNote, easyTimeUsed);
    if (!Prefs::HasKey(keys::kControls)) {
        Show(directionalBtns, true);
        Show(steeringBtn, false);
    }
    const std::string controls = Prefs::GetString(keys::kControls);
    if (controls == keys::kDirectional) {
        Show(directionalBtns, true);
        Show(steeringBtn, false);
    } else if (controls == keys::kSteering) {
        Show(directionalBtns, false);
        Show(steeringBtn, true);
    }
    Show(vehicleCamera, false);
    Show(controlsUI, false);

    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    const char* objective = nullptr;
    if (mode == keys::kCheckpoint)
        objective = ShownText(
            "Collect all the checkpoints in given time duration and get the highest rewards!");
    else if (mode == keys::kFreeMode)
        objective = ShownText(
            "Roam around the farms without any time limit or restriction and farm lands to "
            "earn free coins!");
    if (!objective) {  // the intro camera path starts the level
        Show(introSkipHint, true);
        return;
    }
    SetText(objectiveText, objective);
    Show(objectivePopUp, true);
    StartLevel();
}

// Without a pose the tractor stays where the scene put it and the level still goes on; only the
// log tells of it.
void GameController::PlaceTractor(GameObject& t, GameObject* pose) {
    if (!pose) {
        Log::Error("gameplay: the level has no start pose");
        return;
    }
    t.transform().SetPose(pose->transform().position(), pose->transform().rotation());
}

void GameController::HandOverControl(GameObject& t) {
    // Accelerate held on by the switch in the last level does not drive off with this one.
    if (auto* device = world().GetSystem<DeviceInput>()) device->ReleaseAccelerate();
    Show(vehicleCamera, true);
    if (vehicleCamera)
        if (auto* follow = vehicleCamera->GetComponent<FollowCamera>()) follow->SetTarget(&t);
    Show(controlsUI, true);
    if (auto* vc = t.GetComponent<VehicleController>()) vc->SetControllerOn(true);
    if (auto* rb = t.GetComponent<RigidBody>()) rb->SetKinematic(false);
}

void GameController::StartLevel() {
    GameObject* t = tractor();
    if (!t) {
        Log::Error("gameplay: no tractor " + std::to_string(currentTractor) + " in the scene");
        return;
    }
    if (minimapRenderer) minimapRenderer->SetCamera(t->GetComponent<MinimapCamera>());
    if (minimapRoutes) minimapRoutes->SetStart(t);

    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    GameObject* startPose = nullptr;
    GameObject* target = nullptr;
    bool routed = true;
    if (mode == keys::kFarming) {
        if (LevelController* d = LevelController::instance) {
            startPose = d->startPos;
            target = Entry(d->wayPoints, d->currentWayPoint, "farming route point");
        }
    } else if (mode == keys::kCheckpoint) {
        if (cplc) {
            startPose = cplc->startPos;
            target = Entry(cplc->checkPoints, cplc->currentCheckPoint, "checkpoint");
        }
    } else if (mode == keys::kTransport) {
        if (tlc) {
            startPose = tlc->startPos;
            target = Entry(tlc->wayPoints, tlc->currentWaypoint, "transport route point");
        }
    } else {
        routed = false;
    }

    if (routed) {
        t->SetActive(true);
        arrowDir = t->child(4);
        if (arrowDir)
            if (auto* arrow = arrowDir->GetComponent<ArrowDir>()) arrow->target = target;
        PlaceTractor(*t, startPose);
        HandOverControl(*t);
        if (minimapRoutes) minimapRoutes->SetDestination(target);
    } else if (mode == keys::kFreeMode) {
        t->SetActive(true);
        arrowDir = t->child(4);
        Show(arrowDir, false);
        if (fmc && !fmc->startPos.empty()) {
            const int r = world().random().Range(0, int(fmc->startPos.size()));
            PlaceTractor(*t, fmc->startPos[size_t(r)]);
            resetPos = fmc->startPos[size_t(r)];
        } else {
            Log::Error("gameplay: free mode has no start points");
        }
        HandOverControl(*t);
    }
    Show(arrowDir, false);
    Show(introSkipHint, false);
    levelStarted = true;
}

// ---------------------------------------------------------------- timer

void GameController::FixedUpdate() {
    if (Prefs::GetString(keys::kSelectedMode) == keys::kFreeMode) return;
    // A won level keeps the time it was won with; it cannot run out behind its result screen.
    if (levelWon) return;
    // The intro flight is the level's opening, not the player's time.
    if (!levelStarted) {
        SetText(timerText, TimerLabel(levelTimer));
        return;
    }
    if (levelTimer > 0) {
        levelTimer -= world().clock().fixedDeltaTime();
        SetText(timerText, TimerLabel(levelTimer));
    } else {
        EndLevelOnTimeout();
    }
}

// FixedUpdate calls this again on every step while the time is used up, so it may only do things
// that can be repeated without effect; a sound, an advert or a payment here would go off many
// times.
void GameController::EndLevelOnTimeout() {
    Show(gameFailScreen, true);
    // The level is over: the tractor brakes and stops answering the controls, so it cannot go
    // on to finish (and be paid for) a level it has failed.
    if (GameObject* t = tractor())
        if (auto* vc = t->GetComponent<VehicleController>()) vc->SetControllerOn(false);
}

// ---------------------------------------------------------------- objectives and coins

void GameController::ShowObjective() {
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode == keys::kFarming) {
        Show(objectivePopUp, true);
        if (LevelController* d = LevelController::instance) {
            if (d->currentObjective >= 0 && d->currentObjective < int32_t(d->objectiveText.size()))
                SetText(objectiveText, d->objectiveText[size_t(d->currentObjective)]);
        }
    } else if (mode == keys::kTransport) {
        Show(objectivePopUp, true);
        if (tlc && tlc->currentObjective >= 0 &&
            tlc->currentObjective < int32_t(tlc->objectiveText.size()))
            SetText(objectiveText, tlc->objectiveText[size_t(tlc->currentObjective)]);
    } else if (mode == keys::kFreeMode) {
        Show(objectivePopUp, true);
    }
}

// The amount is read from the store, so a change in cash has to be saved before this call to
// become visible.
void GameController::UpdateCoins() {
    if (!coinsTextObj) return;
    if (GameObject* label = coinsTextObj->child(0))
        if (auto* text = label->GetComponent<Text>())
            text->SetText(std::to_string(Prefs::GetInt(keys::kCash)));
}

void GameController::ShowRoutes() {
    if (!minimapRoutes) return;
    // The advert may outlive this scene; only draw if the route display is still there.
    ObjectRef routesObject(&minimapRoutes->gameObject());
    auto draw = [routesObject] {
        if (GameObject* o = routesObject.get())
            if (auto* routes = o->GetComponent<MinimapRoutes>()) routes->CalculateAndShow();
    };
    // With an AdsManager the drawing is handed over as the advert's callback; without one it
    // happens at once, so the route does not depend on adverts being present.
    if (AdsManager::Instance)
        AdsManager::Instance->Show_Ad_Inter(draw, false);
    else
        draw();
}

// ---------------------------------------------------------------- buttons

void GameController::OnClickDirectionBtn() {
    Show(directionalBtns, true);
    Show(steeringBtn, false);
    // Stored so that Start brings back the same layout in the next gameplay scene.
    Prefs::SetString(keys::kControls, keys::kDirectional);
    ClickSound();
}

void GameController::OnClickSteeringBtn() {
    Show(directionalBtns, false);
    Show(steeringBtn, true);
    Prefs::SetString(keys::kControls, keys::kSteering);
    ClickSound();
}

void GameController::OnClickPauseBtn() {
    ClickSound();
    Interstitial();
    Show(pauseScreen, true);
    // Each button that leads away from here (Resume, Home, Restart, Next) sets the scale back to
    // 1. A new way out must do the same, or game time stays stopped.
    world().clock().SetTimeScale(0);
}

void GameController::OnClickResumeBtn() {
    ClickSound();
    world().clock().SetTimeScale(1);
    Show(pauseScreen, false);
}

void GameController::OnClickHomeBtn() {
    ClickSound();
    Interstitial();
    world().clock().SetTimeScale(1);
    LoadScene("MainMenu");
}

void GameController::OnClickRestartBtn() {
    ClickSound();
    world().clock().SetTimeScale(1);
    Loading* loading = loadingPanel ? loadingPanel->GetComponent<Loading>() : nullptr;
    // The name is set before the panel is shown, so Loading already has it when it becomes active.
    // Mode and level in the store are untouched, so the reloaded scene sets up the same level.
    if (loading) loading->sceneName = "GamePlay";
    Interstitial();
    if (loading) loadingPanel->SetActive(true);
}

void GameController::OnClickNextGamePassBtn() {
    ClickSound();
    world().clock().SetTimeScale(1);
    Show(pauseScreen, false);
    {
        Prefs::Group next;
        Prefs::SetString(keys::kSelectedMode, Prefs::GetString(keys::kSelectedMode));
        Prefs::SetInt(keys::kSelectedLevel, Prefs::GetInt(keys::kSelectedLevel) + 1);
    }
    Interstitial();
    LoadScene("GamePlay");
}

// Without a panel that carries Loading the call does nothing and the player stays in the present
// scene.
void GameController::LoadScene(const std::string& sceneName) {
    Loading* loading = loadingPanel ? loadingPanel->GetComponent<Loading>() : nullptr;
    if (!loading) return;
    loading->sceneName = sceneName;
    loadingPanel->SetActive(true);
}

// ---------------------------------------------------------------- reset position

void GameController::OnClickResetPositionBtn() {
    ClickSound();
    Show(fader, true);
    GameObject* t = tractor();
    if (!t) return;
    if (auto* rb = t->GetComponent<RigidBody>()) rb->SetConstraints(kResetConstraints);
    if (auto* vc = t->GetComponent<VehicleController>()) vc->SetControllerOn(false);
    if (resetPos)
        t->transform().SetPose(resetPos->transform().position(), resetPos->transform().rotation());
    auto* hitch = t->GetComponent<AttachEquipment>();
    if (hitch && hitch->isAttached && hitch->temp) {
        GameObject& tool = hitch->temp->gameObject();
        if (resetPos) tool.transform().SetRotation(resetPos->transform().rotation());
        // A towed machine goes back onto the hitch, straight behind: left where it stood, its
        // joint would yank it across to the tractor (or through the wall it was folded against).
        auto* joint = tool.GetComponent<ConfigurableJoint>();
        if (joint && joint->isConnected() && hitch->backJoint)
            tool.transform().SetPosition(hitch->backJoint->transform().position() -
                                         tool.transform().rotation() * joint->anchor);
        if (auto* toolBody = tool.GetComponent<RigidBody>())
            toolBody->SetConstraints(kResetConstraints);
    }
    Invoke("TurnOnVehicleController", 1.0f, [this] { TurnOnVehicleController(); });
}

// Looks up tractor and tool afresh instead of keeping pointers from the reset, since either may
// have changed during the delay. What the reset freezes has to be released here, so the two
// methods must be changed together.
void GameController::TurnOnVehicleController() {
    GameObject* t = tractor();
    if (!t) return;
    if (auto* vc = t->GetComponent<VehicleController>()) vc->SetControllerOn(true);
    if (auto* rb = t->GetComponent<RigidBody>()) rb->SetConstraints(RigidbodyConstraints::None);
    auto* hitch = t->GetComponent<AttachEquipment>();
    if (hitch && hitch->isAttached && hitch->temp)
        if (auto* toolBody = hitch->temp->gameObject().GetComponent<RigidBody>())
            toolBody->SetConstraints(RigidbodyConstraints::None);
}

// ---------------------------------------------------------------- completion and failure

void GameController::OnLevelWon() {
    levelWon = true;
    Show(controlsUI, false);
    // Switched off, the vehicle holds its brake and the autopilot lets go of it.
    if (GameObject* t = tractor())
        if (auto* vc = t->GetComponent<VehicleController>()) vc->SetControllerOn(false);
}

void GameController::OnGameComplete() {
    // Activating the screen is what pays the reward, through GamePassManager::OnEnable; nothing is
    // paid here.
    Show(gameCompleteScreen, true);
    Interstitial();
}

void GameController::OnGameFail() {
    // Stops game time altogether, unlike EndLevelOnTimeout, which only takes the tractor's
    // controls away. Home and Restart set the scale back to 1.
    world().clock().SetTimeScale(0);
    Show(gameFailScreen, true);
    Interstitial();
}

void GameController::OnDestroy() {
    // A newer scene's controller may have registered already; clearing without this test would
    // wipe out its entry.
    if (instance == this) instance = nullptr;
}

}  // namespace furrow
