/*
 * Builds the menu's main, weather, mode, level and settings panels under one canvas and stores
 * their root objects in the MenuController. The first four start from Screen, which hands back a
 * hidden panel, so they stay unseen until activated later. Clicks take two routes: plain buttons
 * are bound here to a controller method, while mode and level buttons carry a component that is
 * told which mode or level it stands for. The content passed in decides how many choices there
 * are, and the layout follows from that count.
 */
#include "scenes/MenuPanels.h"

#include <algorithm>
#include <string>

#include "game/menu/LevelSelectionBtnController.h"
#include "game/menu/MenuController.h"
#include "game/menu/ModeSelectionBtnController.h"
#include "platform/core/World.h"
#include "platform/i18n/Phrase.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/MenuContent.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuStyle.h"
#include "scenes/SettingsPanelBuilder.h"

namespace furrow {

using namespace menu::style;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

namespace {

/// The pulse that draws the eye to a button, and the calmer bob of an unlocked one.
void AttentionAnimations(GameObject& button, bool pulsing) {
    // Two components of the same type sit on the button, pulse first and idle bob second. Their
    // order and values are what tell them apart, so swapping them changes what a lookup by
    // position finds.
    auto* pulse = button.AddComponent<TweenAnimation>();
    pulse->autoPlay = pulsing;
    pulse->SetEnabled(pulsing);
    pulse->to = {1.08f, 1.08f, 1};
    pulse->duration = 0.55f;
    // The bob starts switched off whatever `pulsing` says, so the two tweens do not start
    // together.
    auto* idle = button.AddComponent<TweenAnimation>();
    idle->to = {1.02f, 1.02f, 1};
    idle->duration = 1.2f;
    idle->autoPlay = false;
    idle->SetEnabled(false);
}

}  // namespace

void BuildMainPanel(World& world, GameObject* canvas, MenuController& menu) {
    // The empty heading makes Screen leave out its heading band; the title panel below takes that
    // place.
    GameObject* panel = Screen(world, canvas, "mainMenuPanel", "");
    // The click lambdas copy this pointer, so the controller has to outlive the buttons.
    MenuController* controller = &menu;
    GameObject* title =
        MakePanel(world, panel, "titlePanel", Anchor::TopLeft, {40, 90}, {620, 170}, kBox);
    MakeLabel(world, title, "titleText", "FURROW", Anchor::Top, {0, 14}, {600, 110}, 104, kGold);
    MakeLabel(world, title, "subtitleText", "tractor farming", Anchor::Bottom, {0, -10}, {600, 46},
              36);

    Bind(MakeButton(world, panel, "PlayBtn", "PLAY", Anchor::Bottom, {0, -50}, {520, 160}, kGreen),
         "OnClickPlayBtn", [controller] { controller->OnClickPlayBtn(); });
    // The method pointer lets one loop bind different handlers. `handler` is the name the click is
    // registered under and has to be kept in step with `fn` by hand.
    struct Side {
        const char* name;
        const char* caption;
        const char* handler;
        void (MenuController::*fn)();
        Color color;
    };
    const Side left[] = {
        {"SettingsBtn", "SETTINGS", "OnClickSettingsBtn", &MenuController::OnClickSettingsBtn,
         kBlue},
        {"PrivacyBtn", ShownText("PRIVACY"), "OnClickPrivacyBtn",
         &MenuController::OnClickPrivacyBtn, kGrey},
        {"RateUsBtn", ShownText("RATE US"), "OnClickRateUsBtn", &MenuController::OnClickRateUsBtn,
         kGrey},
        {"MoreGamesBtn", ShownText("MORE GAMES"), "OnClickMoreGamesBtn",
         &MenuController::OnClickMoreGamesBtn, kGrey},
        {"PacksBtn", ShownText("PACKS"), "OnClickPacksBtn", &MenuController::OnClickPacksBtn,
         kBlue},
    };
    // The bound repeats the number of rows in `left`, so the two change together. The offsets run
    // -130, -10, 110, 230, 350, which leaves gaps of 20 between buttons 100 high.
    for (int i = 0; i < 5; ++i)
        Bind(MakeButton(world, panel, left[i].name, left[i].caption, Anchor::Left,
                        {40, -130 + float(i) * 120}, {340, 100}, left[i].color),
             left[i].handler, [controller, fn = left[i].fn] { (controller->*fn)(); });
    Button* freeCash =
        Bind(MakeButton(world, panel, "FreeCashBtn", "FREE COINS", Anchor::Right, {-40, -70},
                        {360, 110}, kOrange),
             "OnClickFreeCashBtn", [controller] { controller->OnClickFreeCashBtn(); });
    GameObject* coin = world.CreateObject("freeCashIcon", &freeCash->gameObject());
    coin->AddComponent<UiRect>()->Place(Anchor::Left, {-30, 0}, {80, 80});
    // The coin lies over the button, so it must not catch the presses meant for it.
    coin->AddComponent<Image>(menu::icons::kCoin)->raycastTarget = false;
    BackButton(world, panel, "QUIT");
    menu.mainMenuPanel = panel;
}

void BuildWeatherPanel(World& world, GameObject* canvas, MenuController& menu,
                       const MenuContent& content) {
    GameObject* panel = Screen(world, canvas, "weatherSelectionPanel", "CHOOSE THE WEATHER");
    MenuController* controller = &menu;
    // Centres the row: three choices give first = -440 and centres at -440, 0 and 440, with 40
    // between buttons 400 wide. An empty list makes no buttons.
    const float step = 440, first = -step * float(content.weathers.size() - 1) / 2;
    for (size_t i = 0; i < content.weathers.size(); ++i) {
        const MenuChoice& weather = content.weathers[i];
        // The name is copied into the lambda because `weather` refers into `content`, which need
        // not live as long as the button.
        Bind(MakeButton(world, panel, "WeatherBtn." + weather.name, weather.caption, Anchor::Center,
                        {first + float(i) * step, 20}, {400, 300}, FromHex(weather.color)),
             "OnClickWeatherBtn",
             [controller, name = weather.name] { controller->OnClickWeatherBtn(name); });
    }
    BackButton(world, panel);
    menu.weatherSelectionPanel = panel;
}

void BuildModePanel(World& world, GameObject* canvas, MenuController& menu,
                    const MenuContent& content) {
    GameObject* panel = Screen(world, canvas, "modeSelectionPanel", "CHOOSE A MODE");
    // Centred like the weather row but tighter: five modes start at -690, and buttons 320 wide
    // leave 25 between them.
    const float step = 345, first = -step * float(content.modes.size() - 1) / 2;
    for (size_t i = 0; i < content.modes.size(); ++i) {
        const MenuChoice& mode = content.modes[i];
        Button* b =
            LockableButton(world, panel, "ModeBtn." + mode.name, mode.caption, Anchor::Center,
                           {first + float(i) * step, 20}, {320, 300}, FromHex(mode.color), 44);
        AttentionAnimations(b->gameObject(), false);
        // No click is bound here; the component gets the mode's name and is what links the button
        // to its mode.
        b->gameObject().AddComponent<ModeSelectionBtnController>()->modeName = mode.name;
    }
    BackButton(world, panel);
    menu.modeSelectionPanel = panel;
}

void BuildLevelPanel(World& world, GameObject* canvas, MenuController& menu,
                     const MenuContent& content) {
    GameObject* panel = Screen(world, canvas, "levelSelectionPanel", "CHOOSE A LEVEL");
    // Two rows of five; pack levels after the shipped ten widen the rows to eight, then add
    // rows of smaller buttons.
    const int count = content.levelButtons;
    // Ten levels or fewer keep five to a row. Above that, half the count rounded up is tried, so
    // 12 levels make two rows of 6, and the cap of 8 makes 20 levels fill three rows.
    const int perRow = count <= 10 ? 5 : std::min(8, (count + 1) / 2);
    // Rounds up so that a part-filled last row counts: 20 levels at 8 to a row give 27 / 8 = 3.
    const int rows = (count + perRow - 1) / perRow;
    // Eight columns share 1760 units, 220 each; five, six or seven keep the full 250.
    const float stepX = std::min(250.0f, 1760.0f / float(perRow));
    const float stepY = rows <= 2 ? 230.0f : 520.0f / float(rows);
    // One factor for both directions keeps the buttons' shape. With 20 levels stepX is 220 and
    // stepY about 173, so the height decides: about 0.75, or buttons some 158 by 143.
    const float scale = std::min(stepX / 250.0f, stepY / 230.0f);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        // Object names and `levelIndex` count from 0, captions from 1: "LevelBtn.0" shows "1". In
        // the plain two-row layout the rows sit at y -90 and 140.
        Button* b = LockableButton(world, panel, "LevelBtn." + std::to_string(i),
                                   std::to_string(i + 1), Anchor::Center,
                                   {-float(perRow - 1) / 2 * stepX + float(col) * stepX,
                                    -90 - (stepY - 230) / 2 + float(row) * stepY},
                                   {210 * scale, 190 * scale}, kGreen, 80 * scale);
        AttentionAnimations(b->gameObject(), true);
        auto* level = b->gameObject().AddComponent<LevelSelectionBtnController>();
        level->levelIndex = i;
        // Added after LockableButton has made its own children, so the lock remains child 0.
        GameObject* next = world.CreateObject("nextMark", &b->gameObject());
        next->AddComponent<UiRect>()->Place(Anchor::TopLeft, {8, 8}, {72, 72});
        next->AddComponent<Image>(menu::icons::kNext)->raycastTarget = false;
        next->SetActive(false);
        level->nextMark = next;
        // Pushed in index order, so a list that starts empty ends with levels[i] holding level i.
        menu.levels.push_back(level);
    }
    BackButton(world, panel);
    menu.levelSelectionPanel = panel;
}

void BuildSettingsPanel(World& world, GameObject* canvas, MenuController& menu) {
    SettingsPanelSetup setup;
    // Looks the controller up at click time instead of capturing `menu`, so a press with no live
    // controller does nothing.
    setup.onBack = [] {
        if (MenuController::instance) MenuController::instance->OnClickBackBtn();
    };
    menu.settingsPanel = BuildSettingsScreen(world, canvas, setup);
}

}  // namespace furrow
