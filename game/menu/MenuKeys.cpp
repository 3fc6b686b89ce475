/*
 * Turns key and pad presses into menu actions, once per frame. Update gives way while the settings
 * panel is busy, then handles Back, asks Scope what lies on top, moves the focus inside that and
 * last presses the focused button. Scope and Back both look at the question first, then the reward
 * notice, then the menu itself, so a key acts on what covers the rest. Back runs before Scope is
 * read, so moves in the same frame already go to whatever Back left open.
 */
#include "game/menu/MenuKeys.h"

#include <tuple>

#include "game/ads/AdsManager.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "game/settings/SettingsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/input/NavigationKeys.h"
#include "platform/ui/Button.h"

namespace furrow {
namespace {

using Nav = NavigationKeys::Key;

GameObject* RewardNotice() {
    GameObject* notice =
        AdsManager::Instance ? AdsManager::Instance->rewardNotAvailablePopUp : nullptr;
    return MenuController::IsOpen(notice) ? notice : nullptr;
}

GameObject* OpenDialog() {
    MainMenuPopUp* popup = MainMenuPopUp::instance;
    return popup && MenuController::IsOpen(popup->Dialog) ? popup->Dialog : nullptr;
}

}  // namespace

void MenuKeys::Start() { NavigationKeys::Current().Clear(); }

GameObject* MenuKeys::Scope() const {
    MenuController* menu = MenuController::instance;
    if (GameObject* dialog = OpenDialog()) return dialog;
    if (GameObject* notice = RewardNotice()) return notice;
    if (!menu) return nullptr;
    // Null makes Update drop the moves and clear the focus while a level loads.
    if (MenuController::IsOpen(menu->loadingPanel)) return nullptr;
    if (MenuController::IsOpen(menu->dailyRewardPanel)) return menu->dailyRewardPanel;
    // The parent rather than the panel itself, so the buttons of the panels beside it can be
    // reached too.
    return menu->mainMenuPanel ? menu->mainMenuPanel->parent() : nullptr;
}

void MenuKeys::Back() {
    MenuController* menu = MenuController::instance;
    if (GameObject* dialog = OpenDialog()) {
        (void)dialog;
        // No, or the only answer of a notice.
        MainMenuPopUp* popup = MainMenuPopUp::instance;
        Button* answer = popup->negativeButton && popup->negativeButton->CanPress()
                             ? popup->negativeButton
                             : popup->positiveButton;
        if (answer) answer->Press();
    } else if (GameObject* notice = RewardNotice()) {
        notice->SetActive(false);
    } else if (menu && !MenuController::IsOpen(menu->loadingPanel)) {
        menu->OnClickBackBtn();
    }
}

void MenuKeys::Update() {
    // The settings panel walks its own rows and binds keys; its keys are not the menu's.
    if (SettingsKeys::Busy(world().clock().frameCount())) {
        focus.Clear();
        return;
    }
    auto& nav = NavigationKeys::Current();
    const Keys& keys = Keys::Current();
    // Each way of asking is taken once, so a press seen by both sources still acts once.
    auto asked = [&](Nav padWay, Key key) {
        // Taken on its own line, before the key is tested: behind a short-circuiting || a pad
        // press could stay waiting and act on a later frame.
        const bool pad = nav.Take(padWay);
        return pad || keys.WentDown(key);
    };
    if (asked(Nav::Back, Key::Escape)) Back();
    GameObject* scope = Scope();
    const std::tuple<Nav, Key, UiFocus::Direction> moves[] = {
        {Nav::Up, Key::Up, UiFocus::Direction::Up},
        {Nav::Down, Key::Down, UiFocus::Direction::Down},
        {Nav::Left, Key::Left, UiFocus::Direction::Left},
        {Nav::Right, Key::Right, UiFocus::Direction::Right}};
    // The press is asked for before scope is tested, so a direction is used up even when there is
    // nothing to move over.
    for (const auto& [padWay, key, direction] : moves)
        if (asked(padWay, key) && scope) focus.Move(*scope, direction);
    // Done before Submit, because Back or a click may have changed what is open since the focus
    // was set.
    if (scope)
        focus.Validate(*scope);
    else
        focus.Clear();
    if (asked(Nav::Submit, Key::Enter)) focus.Press();
}

}  // namespace furrow
