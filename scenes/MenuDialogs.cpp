// The popup dialog and the daily-reward panel of the menu.
#include <string>

#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/calendar/DailyRewardPanel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/MenuContent.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuStyle.h"
#include "scenes/UiPalette.h"

namespace furrow {

using namespace menu::style;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

// Gives the dialog a root object and canvas of its own, outside the menu's, and returns the
// component that holds its parts. Heading, instruction and address are created empty, so whoever
// opens the dialog supplies the texts. Unlike the buttons of BuildDailyRewards, the two here are
// not bound to an action.
MainMenuPopUp* BuildMenuPopUp(World& world) {
    GameObject* root = world.CreateObject("MainMenuPopUp");
    // Above the menu, below the adverts (whose canvas is at 1000); scaled as the menu is, so
    // the dialog fits a narrow window too.
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 900;
    canvas->match = 0.5f;
    root->AddComponent<AudioSource>()->clip = AudioClip::Asset("click.wav");
    // The dim sheet stretches over the whole canvas and is the parent of the box, so popup->Dialog
    // stands for the sheet and everything on it.
    GameObject* dialog =
        MakePanel(world, root, "Dialog", Anchor::Stretch, {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    GameObject* box =
        MakePanel(world, dialog, "DialogBox", Anchor::Center, {0, 0}, {1040, 560}, ui::kPaper);
    auto* popup = root->AddComponent<MainMenuPopUp>();
    popup->Dialog = dialog;
    popup->headingText =
        MakeLabel(world, box, "headingText", "", Anchor::Top, {0, 30}, {960, 100}, 64, ui::kRed);
    popup->instructionText = MakeLabel(world, box, "instructionText", "", Anchor::Center, {0, -30},
                                       {940, 220}, 44, ui::kInk);
    // On one line, small enough for a long store address.
    popup->addressText = MakeLabel(world, box, "addressText", "", Anchor::Center, {0, 88},
                                   {1010, 56}, 30, ui::kLink);
    popup->addressText->wrap = false;
    // Starts hidden, because the address is an extra line; the heading and instruction labels stay
    // active and are merely empty.
    popup->addressText->gameObject().SetActive(false);
    // The buttons mirror each other about the middle: 380 wide at -230 and 230, they span -420 to
    // -40 and 40 to 420, which leaves 80 units between them.
    popup->positiveButton = MakeButton(world, box, "positiveButton", "Yes", Anchor::Bottom,
                                       {-230, -40}, {380, 120}, kGreen);
    popup->negativeButton = MakeButton(world, box, "negativeButton", "No", Anchor::Bottom,
                                       {230, -40}, {380, 120}, kGrey);
    return popup;
}

// Needs menu.mainMenuPanel and menu.coinsUnit to be set already: the button is parented to the
// first and the amount text is keyed by the second. The panel and the calendar are handed to the
// menu at the end.
DailyRewardCalendar* BuildDailyRewards(World& world, GameObject* canvas, MenuController& menu,
                                       const MenuContent& content) {
    GameObject* calendarObject = world.CreateObject("DailyRewardCalendar");
    auto* calendar = calendarObject->AddComponent<DailyRewardCalendar>();
    calendar->prizes = content.dailyPrizes;
    // The click handlers outlive this call, so they capture this pointer by value. Capturing the
    // local variable by reference would leave them with a dangling one.
    MenuController* controller = &menu;

    // The button on the main panel, shown while a claim waits.
    Button* open =
        Bind(MakeButton(world, menu.mainMenuPanel, "DailyRewardBtn", "DAILY REWARD", Anchor::Right,
                        {-40, 60}, {360, 110}, kGold),
             "OnClickDailyRewardBtn", [controller] { controller->OnClickDailyRewardBtn(); });
    open->caption()->color = ui::kInk;
    // Starts hidden; the calendar receives the object as claimWaitingMark and so can show it when
    // there is something to claim.
    open->gameObject().SetActive(false);
    calendar->claimWaitingMark = &open->gameObject();

    // The screen's own title is left empty because the box below carries the title itself.
    GameObject* panel = Screen(world, canvas, "dailyRewardPanel", "");
    MakePanel(world, panel, "dailyRewardDim", Anchor::Stretch, {0, 0}, {0, 0},
              Color(0, 0, 0, 0.6f));
    GameObject* box = MakePanel(world, panel, "dailyRewardBox", Anchor::Center, {0, 20},
                                {1300, 660}, Color(0.08f, 0.1f, 0.12f, 0.92f));
    MakeLabel(world, box, "dailyRewardTitle", "DAILY REWARD", Anchor::Top, {0, 20}, {1000, 90}, 64,
              kGold);
    auto* view = panel->AddComponent<DailyRewardPanel>();
    view->calendar = calendar;
    view->amountTexts[menu.coinsUnit] = ShownText("{0} coins");
    const size_t days = content.dailyPrizes.size();
    // Up to seven days keep the full width of 170 with a gap of 7, so the step is 177 and seven
    // boxes take 7 * 177 - 7 = 1232 of the box's 1300 units.
    const float boxWidth = days > 7 ? 1240.0f / float(days) : 170, step = boxWidth + 7;
    // Centres the row on the box: with seven days the first box stands at -177 * 6 / 2 = -531 and
    // the last at 531. The content bounds promise at least one day.
    const float first = -step * float(days - 1) / 2;
    for (size_t i = 0; i < days; ++i) {
        GameObject* day = MakePanel(world, box, "dayBoxes." + std::to_string(i), Anchor::Center,
                                    {first + float(i) * step, -50}, {boxWidth, 230}, kBlue);
        GameObject* coin = world.CreateObject("prizePicture", day);
        coin->AddComponent<UiRect>()->Place(Anchor::Top, {0, 14}, {70, 70});
        // A prize without a picture of its own shows the coin.
        const std::string& picture = content.dailyPrizes[i].picture;
        coin->AddComponent<Image>(picture.empty() ? menu::icons::kCoin : picture)->raycastTarget =
            false;
        GameObject* tick = world.CreateObject("claimedMarks." + std::to_string(i), day);
        tick->AddComponent<UiRect>()->Place(Anchor::TopRight, {-6, 6}, {54, 54});
        tick->AddComponent<Image>(menu::icons::kTick)->raycastTarget = false;
        tick->SetActive(false);
        // The three lists grow together in each pass, so index i means the same day in
        // claimedMarks, dayBoxes and dayTexts, and the same entry of content.dailyPrizes.
        view->claimedMarks.push_back(tick);
        view->dayBoxes.push_back(day->GetComponent<Panel>());
        view->dayTexts.push_back(MakeLabel(world, day, "dayTexts." + std::to_string(i), "",
                                           Anchor::Bottom, {0, -10}, {boxWidth - 8, 130}, 32));
    }
    view->statusText =
        MakeLabel(world, box, "statusText", "", Anchor::Center, {0, 125}, {1200, 60}, 40);
    view->claimButton = Bind(
        MakeButton(world, box, "ClaimBtn", "CLAIM", Anchor::Bottom, {0, -30}, {380, 120}, kGreen),
        "OnClickClaimBtn", [view] { view->OnClickClaimBtn(); });
    BackButton(world, panel, "CLOSE");
    menu.dailyRewardPanel = panel;
    menu.calendar = calendar;
    return calendar;
}

}  // namespace furrow
