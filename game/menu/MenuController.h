#pragma once
// The main-menu scene's hub: its panels and the moves between them, the coin display, the menu
// camera and its tour of the showroom, the first-run defaults, the garage and skin panels'
// shared buttons, free coins and the daily-reward hook.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class Button;
class DailyRewardCalendar;
class GameObject;
class LevelSelectionBtnController;
class Material;
class SkinSelection;
class Slider;
class Text;
class VehicleStats;

class MenuController : public Component {
  public:
    /// The controller of the loaded menu scene.
    static inline MenuController* instance = nullptr;
    /// The shipped tractors, which the garage always has first; packs may add more after them.
    static constexpr int kTractorCount = 5;
    /// Entries on a page of the garage's tractor list.
    static constexpr int kGaragePageSize = 5;
    /// Coins a watched free-coins advert pays.
    static constexpr int kFreeCoins = 300;
    /// Seconds the tour looks at each tractor.
    static constexpr float kTourSeconds = 5;

    GameObject* cameraMain = nullptr;
    /// Camera spots, one per showroom tractor.
    std::vector<GameObject*> vehiclePositions;
    /// Spot of the tour while the main panel is open.
    int vehicleIndex = 0;
    /// Spot while the garage is open: the tractor being looked at.
    int vehicleSelectionIndex = 0;
    /// Camera follow rate per second.
    float lerpTime = 2;
    Text* coinsText = nullptr;

    GameObject* mainMenuPanel = nullptr;
    GameObject* weatherSelectionPanel = nullptr;
    GameObject* modeSelectionPanel = nullptr;
    GameObject* levelSelectionPanel = nullptr;
    GameObject* vehicleSelectionPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    /// The content packs (PacksPanel), opened from the main panel.
    GameObject* packsPanel = nullptr;
    GameObject* skinSelectionPanel = nullptr;
    /// Carries the Loading component.
    GameObject* loadingPanel = nullptr;
    /// The daily-reward panel (opened from the main panel; closed by Back too).
    GameObject* dailyRewardPanel = nullptr;

    // Level selection.
    std::vector<LevelSelectionBtnController*> levels;
    /// The unlocked level buttons of the mode on show.
    std::vector<LevelSelectionBtnController*> activeBtns;
    /// How many of them there are: the last one, the highest unlocked level, pulses.
    int temp = 0;
    /// Levels each mode has; the level panel hides the buttons past them.
    std::map<std::string, int> levelCounts;

    // Garage.
    std::vector<GameObject*> tractorScrollBtns;
    Button* nextBtnVehicleSelection = nullptr;
    Button* previousBtnVehicleSelection = nullptr;
    Slider* powerSlider = nullptr;
    Slider* handlingSlider = nullptr;
    Slider* brakeSlider = nullptr;
    Button* vehicleSelectionSelectBtn = nullptr;
    Button* vehicleSelectionPurchaseBtn = nullptr;
    Button* playBtnVehicleSelection = nullptr;
    /// Name of the browsed tractor.
    Text* vehicleNameText = nullptr;
    /// "2 / 3" under the tractor list, shown when it has more than one page.
    Text* garagePageText = nullptr;
    VehicleStats* vhRef = nullptr;

    // Skins.
    Button* skinSelectionSelectBtn = nullptr;
    Button* skinSelectionPurchaseBtn = nullptr;
    /// One group of skin entries per tractor.
    std::vector<GameObject*> skinsScroll;
    SkinSelection* ssRef = nullptr;

    /// The calendar whose claims this menu credits.
    DailyRewardCalendar* calendar = nullptr;
    /// Unit name of the daily prizes that are coins.
    std::string coinsUnit = "coins";

    // Main panel.
    void OnClickPlayBtn();
    void OnClickWeatherBtn(const std::string& weatherName);
    void OnClickSettingsBtn();
    void OnClickPacksBtn();
    void OnClickPrivacyBtn();
    void OnClickRateUsBtn();
    void OnClickMoreGamesBtn();
    void OnClickBackBtn();
    void OnClickDailyRewardBtn();
    /// Shows the stored "Cash".
    void CoinsUpdate();

    // Level selection.
    void CheckLastUnlockedLevel();
    void ClearList();
    /// Shows the level panel for the stored mode: each button reads its lock for that mode.
    void OpenLevelSelection();
    /// Shows the garage from `from` (the mode or level panel).
    void OpenGarage(GameObject* from);

    // Garage.
    void BtnCheck();
    void CheckVehicleStats();
    /// The list shows the page of the tractor in view.
    void ShowGaragePage();
    void OnClickNextVehicleSelectionBtn();
    void OnClickPreviousVehicleSelectionBtn();
    void OnClickPurchaseBtnVS();
    void OnClickSelectBtnVehicleSelection();
    /// The garage's Play: an interstitial, then the gameplay scene through the loading screen.
    void OnClickGaragePlayBtn();

    // Skins.
    void OnClickSelectSkinBtn();
    void OnClickPurchaseBtnSS();
    /// Back to the garage from the skin panel; the showroom shows the applied paint again.
    void LeaveSkinSelection();
    /// The showroom tractors' materials (the skin preview), by tractor.
    std::vector<std::shared_ptr<Material>> showroomMaterials;
    /// The gameplay tractors' materials, by tractor.
    std::vector<std::shared_ptr<Material>> gamePlayMaterials;

    // Coin rewards.
    void OnClickFreeCashBtn();
    Routine GiveCoins();
    void OnClaimPrizeDailyRewards(int day);

    /// Whether the object and all its parents are shown.
    static bool IsOpen(const GameObject* panel);
    /// The click of the popup, when one is live.
    static void ClickSound();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Routine ChangeVehicle();
    void StoreCreationDefaults();
    void StartGamePlay();
    void StepVehicleSelection(int step);
    void ArrowStates();
    /// The entry of the tractor being looked at, if any.
    VehicleStats* EntryInView() const;
    void MoveCamera();
    int claimHandler_ = -1;
};

}  // namespace furrow
