/*
 * Assembles the gameplay interface in code and wires it to a GameController. The Build functions
 * create widgets under one canvas, store the pointers the controller needs in its fields, and bind
 * buttons to lambdas that call back into it. Those lambdas hold the controller by reference, so it
 * must outlive the buttons. Screens that appear on demand are built complete and then switched
 * off, so showing one takes only a SetActive call. Order matters: the top bar must exist before
 * the objective that hangs from it, and what is built later lies over what was built earlier.
 */
#include "scenes/GamePlayHud.h"

#include "game/flow/Loading.h"
#include "game/gameplay/ActionKeys.h"
#include "game/gameplay/CameraLook.h"
#include "game/gameplay/CloseOnAnyPress.h"
#include "game/gameplay/ControlHints.h"
#include "game/gameplay/ControlSchemeMarks.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GamePassManager.h"
#include "game/gameplay/MinimapGuide.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/PauseKeys.h"
#include "game/gameplay/TouchDriveControls.h"
#include "game/settings/BindingsLine.h"
#include "game/settings/SettingsPanel.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StripClearance.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayWidgets.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiPalette.h"

namespace furrow {
namespace {

using hud::Anchor;
using hud::MakeBar;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

constexpr Color kHudBox = Color(0.08f, 0.1f, 0.12f, 0.8f);
// Backs the pause, fail and result screens. With an alpha of 0.82 the game stays faintly visible
// behind them.
constexpr Color kScreen = Color(0.05f, 0.07f, 0.1f, 0.82f);
using ui::kBlue;
using ui::kGold;
using ui::kGreen;
using ui::kGrey;
using ui::kOrange;

// Returns the button it was given, so a call that creates a button can be wrapped in this one and
// its result still stored.
template <class Fn>
Button* Bind(Button* b, const char* handler, Fn fn) {
    b->onClick.AddListener(fn, handler);
    return b;
}

// Puts an ObjectDisabler in timed mode, with the delay in seconds: 6 for the objective, 1 for the
// fader, 15 for the control hints. Callers switch the object off afterwards, so the timer is
// already set up when the object is first shown.
void AutoHide(GameObject* o, float seconds) {
    auto* d = o->AddComponent<ObjectDisabler>();
    d->useTime = true;
    d->time = seconds;
}

/// The timer, the level and the level's progress down the middle of the top edge, as one
/// column that moves down below any advert banner it would meet: a narrow window's banners
/// reach across the middle. Returns the column, which the objective hangs from too.
GameObject* BuildTopBar(World& world, GameObject* canvas, GameController& gc) {
    GameObject* column = world.CreateObject("topBar", canvas);
    // The height is the lower edge of the lowest box: the checkpoint panel starts at 178 and is 70
    // high, which makes 248. The objective hangs from this column at 252, so a taller box here
    // means moving that offset too.
    column->AddComponent<UiRect>()->Place(Anchor::Top, {0, 0}, {640, 248});
    column->AddComponent<StripClearance>();
    // The boxes stack with gaps of 6: the timer ends at 16 + 96 = 112 and the level box starts at
    // 118, ends at 172, and the counter starts at 178. Changing one height shifts the offsets
    // below it.
    GameObject* timerPanel =
        MakePanel(world, column, "timerPanel", Anchor::Top, {0, 16}, {280, 96}, kHudBox);
    gc.timerText =
        MakeLabel(world, timerPanel, "timerText", "00:00", Anchor::Stretch, {0, 0}, {0, 0}, 68);
    // Boxed like the timer: bare text over the bright farm does not read well enough.
    GameObject* levelInfoPanel =
        MakePanel(world, column, "levelInfoPanel", Anchor::Top, {0, 118}, {300, 54}, kHudBox);
    gc.levelInfo =
        MakeLabel(world, levelInfoPanel, "levelInfo", "", Anchor::Stretch, {0, 0}, {0, 0}, 40);
    GameObject* counter =
        MakePanel(world, column, "checkpointPanel", Anchor::Top, {0, 178}, {240, 70}, kHudBox);
    MakeLabel(world, counter, "checkpointIcon", "CP", Anchor::Left, {14, 0}, {60, 60}, 30, kGold);
    gc.checkpointText =
        MakeLabel(world, counter, "checkpointText", "0/0", Anchor::Right, {-16, 0}, {150, 60}, 46);
    // Field work has no checkpoint counter: its progress bar takes the counter's place.
    Slider* progress =
        MakeBar(world, column, "progressSlider", Anchor::Top, {0, 190}, {640, 44}, 0, 100);
    // A child of the bar, so the percentage moves, shows and hides together with it.
    MakeLabel(world, &progress->gameObject(), "progressText", "0%", Anchor::Stretch, {0, 0}, {0, 0},
              34);
    // The bar covers 190 to 234, inside the counter's 178 to 248, so the two must not show at
    // once. The counter starts visible and the bar hidden.
    progress->gameObject().SetActive(false);
    gc.progressSlider = progress;
    return column;
}

/// The pause button under the top-left banner slot and the coin counter under the top-right one.
/// Banners keep the advert network's size at the screen's default scale (by height), which in a
/// narrow window reaches further down the fitted HUD than in a wide one: 150 reference pixels
/// clear a banner's 12 + 50 down to a 540 x 700 window, even with the UI scale at its smallest.
void BuildBannerRow(World& world, GameObject* canvas, GameController& gc) {
    Bind(MakeButton(world, canvas, "PauseBtn", "II", Anchor::TopLeft, {24, 150}, {120, 96}, kGrey),
         "OnClickPauseBtn", [&gc] { gc.OnClickPauseBtn(); });
    GameObject* coins =
        MakePanel(world, canvas, "coinsTextObj", Anchor::TopRight, {-24, 150}, {270, 74}, kHudBox);
    MakeLabel(world, coins, "coinsText", "0", Anchor::Right, {-18, 0}, {180, 64}, 44, kGold);
    MakeLabel(world, coins, "coinsIcon", "$", Anchor::Left, {16, 0}, {60, 64}, 48, kGold);
    // The controller receives the whole box below, so caption sign and number are switched on and
    // off together.
    coins->SetActive(false);
    gc.coinsTextObj = coins;
}

void BuildMinimap(World& world, GameObject* canvas, GameController& gc) {
    GameObject* map = world.CreateObject("minimap", canvas);
    // Offsets count downward, so a negative one lifts a widget from the bottom edge. The map spans
    // 24 to 344 above that edge, and the route button, at 356, sits 12 above the map.
    map->AddComponent<UiRect>()->Place(Anchor::BottomLeft, {24, -24}, {320, 320});
    gc.minimapRenderer = map->AddComponent<MinimapRenderer>();
    gc.minimapRoutes = map->AddComponent<MinimapRoutes>();
    // The right side of an assignment is evaluated first since C++17, so the marks component is
    // added before the guide that points to it.
    map->AddComponent<MinimapGuide>()->marks = map->AddComponent<MinimapMarks>();
    Bind(MakeButton(world, canvas, "ShowRoutesBtn", "ROUTE", Anchor::BottomLeft, {24, -356},
                    {170, 70}, kBlue),
         "ShowRoutes", [&gc] { gc.ShowRoutes(); });
}

// Builds both ways of steering, arrows and wheel, each under a parent of its own, so switching the
// scheme means toggling one object. The pedals hang directly from the controls and serve both
// schemes.
void BuildControls(World& world, GameObject* canvas, GameController& gc) {
    GameObject* controls = world.CreateObject("controlsUI", canvas);
    controls->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
    auto* drive = controls->AddComponent<TouchDriveControls>();

    // The parent stretches over the whole area, so its buttons still anchor to the screen's
    // corner. The left button starts at 370, clear of the minimap, which ends at 24 + 320 = 344.
    GameObject* arrows = world.CreateObject("directionalBtns", controls);
    arrows->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
    drive->leftBtn = MakeButton(world, arrows, "LeftBtn", "<", Anchor::BottomLeft, {370, -30},
                                {190, 190}, kHudBox);
    drive->rightBtn = MakeButton(world, arrows, "RightBtn", ">", Anchor::BottomLeft, {580, -30},
                                 {190, 190}, kHudBox);

    // The wheel spans 400 to 650 across, over the arrows' 370 to 770, so only one of the two
    // parents may be shown at a time.
    GameObject* wheel = world.CreateObject("steeringBtn", controls);
    wheel->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
    Slider* steer =
        MakeBar(world, wheel, "steeringWheel", Anchor::BottomLeft, {400, -20}, {250, 250}, -1, 1);
    steer->shape = Slider::Shape::Wheel;
    steer->wheelTurnDegrees = 135;
    steer->color = ui::kDial;
    steer->fillColor = kGold;
    // Set here because this bar takes input from the player. The progress and loading bars only
    // display a value and keep what MakeBar gave them.
    steer->interactable = true;
    // Zero is the middle of the -1 to 1 range, so the wheel starts straight, and setting it this
    // way raises no change event.
    steer->SetValueWithoutNotify(0);
    drive->steeringWheel = steer;

    // The gas pedal covers 30 to 240 from the right edge and the brake starts at 262, which leaves
    // 22 between them for a thumb.
    drive->accelBtn = MakeButton(world, controls, "AccelBtn", "GO", Anchor::BottomRight, {-30, -30},
                                 {210, 250}, kGreen);
    drive->brakeBtn = MakeButton(world, controls, "BrakeBtn", "BRAKE", Anchor::BottomRight,
                                 {-262, -30}, {190, 190}, ui::kRed);
    gc.controlsUI = controls;
    gc.directionalBtns = arrows;
    gc.steeringBtn = wheel;

    // Reset and unhitch hang from the canvas and not from the controls, so hiding the controls
    // leaves them as they are. Both are 90 high with offsets 110 apart, so 20 stays free between
    // them.
    Button* reset = Bind(MakeButton(world, canvas, "ResetPositionBtn", "RESET", Anchor::Right,
                                    {-30, -60}, {180, 90}, kOrange),
                         "OnClickResetPositionBtn", [&gc] { gc.OnClickResetPositionBtn(); });
    reset->gameObject().SetActive(false);
    gc.resetPosBtn = &reset->gameObject();
    Button* unhitch = MakeButton(world, canvas, "DeAttachBtn", "UNHITCH", Anchor::Right, {-30, 50},
                                 {220, 90}, kBlue);
    unhitch->gameObject().SetActive(false);
    gc.deAttachBtn = &unhitch->gameObject();
}

void BuildObjectiveAndFader(World& world, GameObject* canvas, GameObject* topBar,
                            GameController& gc) {
    // In the upper third under the top bar (moving down with it) and compact, so the road ahead
    // and the first gate stay in view; any key, click or tap closes it.
    GameObject* popup =
        MakePanel(world, topBar, "objectivePopUp", Anchor::Top, {0, 252}, {900, 124}, kHudBox);
    MakeLabel(world, popup, "objectiveTitle", "OBJECTIVE", Anchor::Top, {0, 6}, {300, 34}, 28,
              kGold);
    // Room for two lines under the title: the checkpoint and free-mode objectives take two.
    gc.objectiveText =
        MakeLabel(world, popup, "objectiveText", "", Anchor::Stretch, {0, 18}, {24, 26}, 30);
    // The popup can close in two ways, by a press or after the 6 seconds set below, whichever
    // comes first.
    popup->AddComponent<CloseOnAnyPress>();
    AutoHide(popup, 6);
    popup->SetActive(false);
    gc.objectivePopUp = popup;

    // Along the bottom edge while the intro flight plays; the controls are hidden until then.
    GameObject* skip = &MakeLabel(world, canvas, "introSkipHint", "Press any key to skip",
                                  Anchor::Bottom, {0, -40}, {900, 60}, 40)
                            ->gameObject();
    skip->SetActive(false);
    gc.introSkipHint = skip;

    GameObject* fader =
        MakePanel(world, canvas, "fader", Anchor::Stretch, {0, 0}, {0, 0}, Color(0, 0, 0, 0.55f));
    // The fader covers the whole screen. As a click target it would catch presses meant for the
    // controls beneath it.
    fader->GetComponent<Widget>()->raycastTarget = false;
    AutoHide(fader, 1);
    fader->SetActive(false);
    gc.fader = fader;
}

void BuildControlHints(World& world, GameObject* canvas) {
    // Left of the road ahead and clear of the objective, above the minimap.
    GameObject* panel =
        MakePanel(world, canvas, "controlHints", Anchor::Left, {24, -90}, {470, 330}, kHudBox);
    MakeLabel(world, panel, "controlHintsTitle", "CONTROLS", Anchor::Top, {0, 8}, {300, 36}, 28,
              kGold);
    Text* text =
        MakeLabel(world, panel, "controlHintsText", "", Anchor::Stretch, {0, 22}, {28, 56}, 27);
    text->alignment = TextAlign::Left;
    // Sits on the canvas and not on the panel, so it stays active while the panel is hidden.
    auto* hints = canvas->AddComponent<ControlHints>();  // the panel starts hidden
    hints->panel = panel;
    hints->hintText = text;
    AutoHide(panel, 15);
    panel->SetActive(false);
}

// The row shared by the pause and fail screens, where `y` is the offset from the middle, positive
// downward. The centres are 480 apart and the buttons 400 wide, so the gap is 80.
void SceneButtons(World& world, GameObject* screen, GameController& gc, float y) {
    Bind(MakeButton(world, screen, "RestartBtn", "RESTART", Anchor::Center, {-240, y}, {400, 110},
                    kOrange),
         "OnClickRestartBtn", [&gc] { gc.OnClickRestartBtn(); });
    Bind(MakeButton(world, screen, "HomeBtn", "HOME", Anchor::Center, {240, y}, {400, 110}, kGrey),
         "OnClickHomeBtn", [&gc] { gc.OnClickHomeBtn(); });
}

void BuildPauseScreen(World& world, GameObject* canvas, GameController& gc) {
    GameObject* pause =
        MakePanel(world, canvas, "pauseScreen", Anchor::Stretch, {0, 0}, {0, 0}, kScreen);
    MakeLabel(world, pause, "pauseTitle", "PAUSED", Anchor::Center, {0, -300}, {800, 120}, 96);
    Bind(MakeButton(world, pause, "ResumeBtn", "RESUME", Anchor::Center, {0, -170}, {560, 120},
                    kGreen),
         "OnClickResumeBtn", [&gc] { gc.OnClickResumeBtn(); });
    SceneButtons(world, pause, gc, -30);
    MakeLabel(world, pause, "controlsTitle", "Driving controls", Anchor::Center, {0, 80}, {700, 60},
              40);
    Button* arrows = Bind(MakeButton(world, pause, "DirectionBtn", "ARROWS", Anchor::Center,
                                     {-180, 170}, {320, 100}, kBlue),
                          "OnClickDirectionBtn", [&gc] { gc.OnClickDirectionBtn(); });
    Button* wheel = Bind(MakeButton(world, pause, "SteeringBtn", "WHEEL", Anchor::Center,
                                    {180, 170}, {320, 100}, kBlue),
                         "OnClickSteeringBtn", [&gc] { gc.OnClickSteeringBtn(); });
    // The marks component gets both buttons and both "IN USE" labels. Each label is centred 76
    // below its button: the button ends at 170 + 50 = 220 and the label starts at 246 - 22 = 224.
    auto* marks = pause->AddComponent<ControlSchemeMarks>();
    marks->arrowsButton = arrows;
    marks->wheelButton = wheel;
    marks->arrowsMark = &MakeLabel(world, pause, "arrowsInUse", "IN USE", Anchor::Center,
                                   {-180, 246}, {320, 44}, 30, kGold)
                             ->gameObject();
    marks->wheelMark = &MakeLabel(world, pause, "wheelInUse", "IN USE", Anchor::Center, {180, 246},
                                  {320, 44}, 30, kGold)
                            ->gameObject();
    // The keys in use (as wide as the narrowest window keeps the HUD: two lines where needed),
    // and the settings (volumes, keys, steering) over the pause screen.
    MakeLabel(world, pause, "bindingsText", "", Anchor::Center, {0, 330}, {1300, 90}, 30)
        ->gameObject()
        .AddComponent<BindingsLine>();
    Button* open = MakeButton(world, pause, "SettingsBtn", "SETTINGS", Anchor::Center, {0, 420},
                              {400, 100}, kGrey);
    // Built last, so it lies over everything else on the pause screen.
    SettingsPanelSetup setup;
    setup.name = "pauseSettingsPanel";
    setup.backdrop = true;
    setup.withScheme = false;
    GameObject* settings = BuildSettingsScreen(world, pause, setup);
    // The pointer is captured by value because `settings` is a local that is gone once this
    // function returns. The panel that BuildSettingsScreen returns must carry a SettingsPanel,
    // since the result is used without a check.
    settings->GetComponent<SettingsPanel>()->onBack = [settings] { settings->SetActive(false); };
    // Bound only now, as the button has to be created before the panel that covers it, and the
    // handler needs that panel.
    Bind(open, "OnClickSettingsBtn", [settings] { settings->SetActive(true); });
    pause->SetActive(false);
    gc.pauseScreen = pause;
}

void BuildFailScreen(World& world, GameObject* canvas, GameController& gc) {
    GameObject* fail =
        MakePanel(world, canvas, "gameFailScreen", Anchor::Stretch, {0, 0}, {0, 0}, kScreen);
    MakeLabel(world, fail, "failTitle", "TIME'S UP!", Anchor::Center, {0, -220}, {1000, 140}, 110,
              ui::kAlert);
    MakeLabel(world, fail, "failText", "The level is over. Try again!", Anchor::Center, {0, -80},
              {1000, 70}, 44);
    SceneButtons(world, fail, gc, 120);
    fail->SetActive(false);
    gc.gameFailScreen = fail;
}

// Creates a caption and a value side by side and returns only the value, for the caller to store.
// The caption spans -430 to 30 and the value 110 to 410. Right alignment keeps the digits of the
// three rows in line as the numbers grow.
Text* RewardRow(World& world, GameObject* screen, const char* caption, const char* name, float y) {
    MakeLabel(world, screen, std::string(name) + "Caption", caption, Anchor::Center, {-200, y},
              {460, 80}, 48)
        ->alignment = TextAlign::Left;
    Text* value =
        MakeLabel(world, screen, name, "0", Anchor::Center, {260, y}, {300, 80}, 56, kGold);
    value->alignment = TextAlign::Right;
    return value;
}

void BuildCompleteScreen(World& world, GameObject* canvas, GameController& gc) {
    GameObject* done =
        MakePanel(world, canvas, "gameCompleteScreen", Anchor::Stretch, {0, 0}, {0, 0}, kScreen);
    MakeLabel(world, done, "completeTitle", "LEVEL COMPLETE!", Anchor::Center, {0, -330},
              {1200, 140}, 104, kGold);
    gc.coinsRewardTxt = RewardRow(world, done, "Level reward", "coinsRewardTxt", -170);
    gc.timeRewardTxt = RewardRow(world, done, "Time bonus", "timeRewardTxt", -80);
    gc.totalRewardTxt = RewardRow(world, done, "Total", "totalRewardTxt", 20);
    // Hidden by default, so the result screen shows the note only after something switches it on
    // through the controller's pointer.
    gc.easyTimeNote = &MakeLabel(world, done, "easyTimeNote", "Easy time: 50 % more time",
                                 Anchor::Center, {0, 100}, {1000, 60}, 40)
                           ->gameObject();
    gc.easyTimeNote->SetActive(false);
    auto* pass = done->AddComponent<GamePassManager>();
    Button* home = Bind(
        MakeButton(world, done, "HomeBtn", "HOME", Anchor::Center, {-460, 220}, {380, 110}, kGrey),
        "OnClickHomeBtn", [&gc] { gc.OnClickHomeBtn(); });
    Button* restart = Bind(MakeButton(world, done, "RestartBtn", "RESTART", Anchor::Center,
                                      {0, 220}, {380, 110}, kOrange),
                           "OnClickRestartBtn", [&gc] { gc.OnClickRestartBtn(); });
    Button* next = Bind(MakeButton(world, done, "NextGamePassBtn", "NEXT", Anchor::Center,
                                   {460, 220}, {380, 110}, kGreen),
                        "OnClickNextGamePassBtn", [&gc] { gc.OnClickNextGamePassBtn(); });
    pass->homeBtn = &home->gameObject();
    pass->restartBtn = &restart->gameObject();
    pass->nextBtn = &next->gameObject();
    // Each button is switched off by itself, so showing the result screen does not bring them up
    // with it. GamePassManager holds the pointers needed to show them.
    for (Button* b : {home, restart, next}) b->gameObject().SetActive(false);
    done->SetActive(false);
    gc.gameCompleteScreen = done;
    gc.counterScoreSpeed = 400;
}

}  // namespace

// Showing the outer panel brings up the background and the bar, while the box with the title has
// its own switch and starts off. The Loading component holds both parts. The bar runs from 0 to 1,
// so it takes a fraction and not a percentage.
GameObject* BuildLoadingPanel(World& world, GameObject* parent) {
    GameObject* loadingPanel =
        MakePanel(world, parent, "loadingPanel", Anchor::Stretch, {0, 0}, {0, 0}, ui::kLoading);
    GameObject* panel = MakePanel(world, loadingPanel, "panel", Anchor::Center, {0, -60},
                                  {900, 300}, ui::kGrass.WithAlpha(0.25f));
    MakeLabel(world, panel, "loadingTitle", "LOADING...", Anchor::Stretch, {0, 0}, {0, 0}, 90);
    panel->SetActive(false);
    Slider* bar =
        MakeBar(world, loadingPanel, "loadingSlider", Anchor::Bottom, {0, -140}, {1200, 44}, 0, 1);
    auto* loading = loadingPanel->AddComponent<Loading>();
    loading->panel = panel;
    loading->loadingSlider = bar;
    loadingPanel->SetActive(false);
    return loadingPanel;
}

// Call it once for each controller: another call would build a second canvas and point the
// controller's fields at the new widgets.
void BuildGamePlayHud(World& world, GameController& gc) {
    GameObject* canvas = world.CreateObject("HUD");
    // Scaled to fit, so every window from a narrow one to ultra-wide shows it all; its widest
    // rows (the result screen's buttons) need 1320 reference pixels, not all 1920, so a narrow
    // window keeps it readable. A bigger UI scale grows it only as far as its controls stay
    // apart.
    auto* hud = canvas->AddComponent<Canvas>();
    hud->fitInside = true;
    // The result screen's outer buttons are centred 460 from the middle and are 380 wide, so they
    // reach 460 + 190 = 650 to each side. That makes 1300, with 10 to spare at either end. A wider
    // row means raising this value.
    hud->fitInsideWidth = 1320;
    hud->keepApart = true;
    // The input components sit on the canvas, which stays active while the screens under it are
    // switched on and off.
    canvas->AddComponent<PauseKeys>();
    canvas->AddComponent<ActionKeys>();
    canvas->AddComponent<CameraLook>();
    GameObject* topBar = BuildTopBar(world, canvas, gc);
    BuildBannerRow(world, canvas, gc);
    BuildMinimap(world, canvas, gc);
    BuildControls(world, canvas, gc);
    BuildControlHints(world, canvas);
    BuildObjectiveAndFader(world, canvas, topBar, gc);
    // The full-screen panels come after the controls and the minimap so that they lie over them.
    BuildPauseScreen(world, canvas, gc);
    BuildFailScreen(world, canvas, gc);
    BuildCompleteScreen(world, canvas, gc);
    // Built last, so it covers every other screen, whichever of them is open when loading starts.
    gc.loadingPanel = BuildLoadingPanel(world, canvas);
}

}  // namespace furrow
