#pragma once
// The hub of the gameplay scene: sets up the chosen mode and level from the saved game, starts the
// level, runs the level timer, and serves the HUD buttons (pause, home, restart, next, controls,
// reset position).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class CheckPointLevelController;
class FreeModeController;
class GameObject;
class Material;
class MinimapRenderer;
class MinimapRoutes;
class Slider;
class Text;
class TransportLevelController;

class GameController : public Component {
  public:
    /// The controller of the running gameplay scene; set when it is created.
    static inline GameController* instance = nullptr;

    GameObject* steeringBtn = nullptr;
    GameObject* directionalBtns = nullptr;
    /// Remaining level time; its parent object is the timer panel.
    Text* timerText = nullptr;
    GameObject* fader = nullptr;
    GameObject* objectivePopUp = nullptr;
    Text* objectiveText = nullptr;
    GameObject* gameFailScreen = nullptr;
    /// The result screen; showing it completes the level (it carries GamePassManager).
    GameObject* gameCompleteScreen = nullptr;
    GameObject* pauseScreen = nullptr;
    Text* coinsRewardTxt = nullptr;
    Text* timeRewardTxt = nullptr;
    Text* totalRewardTxt = nullptr;
    /// The loading screen (carries Loading).
    GameObject* loadingPanel = nullptr;
    /// Speed of the result-screen count-up, units per second.
    int32_t counterScoreSpeed = 0;
    Slider* progressSlider = nullptr;
    Text* levelInfo = nullptr;
    /// Checkpoint counter; its parent object is the counter panel.
    Text* checkpointText = nullptr;
    std::vector<GameObject*> tractors;
    int32_t currentTractor = 0;
    /// Remaining level time in seconds.
    float levelTimer = 0;
    GameObject* vehicleCamera = nullptr;
    GameObject* controlsUI = nullptr;
    /// Sky materials: [0] rain, [1] snow, [2] clear.
    std::vector<std::shared_ptr<Material>> skybox;
    /// Mode environments: [0] farming, [1] free mode, [2] transport, [3] checkpoint.
    std::vector<GameObject*> modes;
    std::vector<GameObject*> confettiFx;
    GameObject* hutModel = nullptr;
    GameObject* extraEnv = nullptr;
    std::vector<GameObject*> storyModeLevels;
    std::vector<GameObject*> checkPointLevels;
    std::vector<GameObject*> transportModeLevels;
    GameObject* coinsFx = nullptr;
    /// Free-mode coin counter; its child 0 holds the label.
    GameObject* coinsTextObj = nullptr;
    GameObject* deAttachBtn = nullptr;
    CheckPointLevelController* cplc = nullptr;
    TransportLevelController* tlc = nullptr;
    FreeModeController* fmc = nullptr;
    GameObject* arrowDir = nullptr;
    /// Where the reset-position button puts the tractor.
    GameObject* resetPos = nullptr;
    GameObject* resetPosBtn = nullptr;
    MinimapRenderer* minimapRenderer = nullptr;
    MinimapRoutes* minimapRoutes = nullptr;
    /// Set once the level is won: the clock has stopped and the fail screen can no longer open.
    bool levelWon = false;
    /// Set when the player gets control: the level clock runs from then on, not during the intro.
    bool levelStarted = false;
    /// "Press any key to skip", shown while the intro flight plays.
    GameObject* introSkipHint = nullptr;
    /// "Easy time: 50 % more time", shown on the result screen of a level played with easy time.
    GameObject* easyTimeNote = nullptr;
    /// Set when this level's clock got easy time (fixed at the level's start).
    bool easyTimeUsed = false;

    /// Places the tractor at the level's start, aims the arrow and route, hands over control.
    void StartLevel();
    /// Shows the objective popup with the current objective of the running mode.
    void ShowObjective();
    /// Shows the current "Cash" on the free-mode coin counter.
    void UpdateCoins();
    /// Asks for an interstitial, then draws the route to the current destination.
    void ShowRoutes();

    void OnClickDirectionBtn();
    void OnClickSteeringBtn();
    void OnClickPauseBtn();
    void OnClickResumeBtn();
    void OnClickHomeBtn();
    void OnClickRestartBtn();
    void OnClickNextGamePassBtn();
    void OnClickResetPositionBtn();
    /// Releases the tractor after a reset (a delayed call, 1 s after the reset).
    void TurnOnVehicleController();
    /// Ends a won level at once: stops the level clock (so running out can no longer fail it),
    /// brings the tractor to a stop and hides the driving controls. Called by whatever decides
    /// the level is won, before any delay to the result screen; showing that screen calls it too.
    void OnLevelWon();
    void OnGameComplete();
    void OnGameFail();

    /// The timer label for `seconds` left: minutes and seconds, two digits each ("01:05").
    /// Time past zero reads "00:00".
    static std::string TimerLabel(float seconds);
    /// The tractor in use, or null when `currentTractor` lies outside `tractors`.
    GameObject* tractor() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void SetUpMode(const std::string& mode, int level);
    void PlaceTractor(GameObject& tractor, GameObject* pose);
    void HandOverControl(GameObject& tractor);
    void LoadScene(const std::string& sceneName);
    void EndLevelOnTimeout();
    static void ClickSound();
    static void Interstitial();
};

}  // namespace furrow
