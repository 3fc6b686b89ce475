#include "game/menu/MenuKeys.h"

#include "game/ads/AdsManager.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/input/NavigationKeys.h"
#include "platform/ui/Button.h"

namespace furrow {
namespace {

using Key = NavigationKeys::Key;

GameObject* RewardNotice() {
    GameObject* notice = AdsManager::Instance ? AdsManager::Instance->rewardNotAvailablePopUp : nullptr;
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
    if (MenuController::IsOpen(menu->loadingPanel)) return nullptr;
    if (MenuController::IsOpen(menu->dailyRewardPanel)) return menu->dailyRewardPanel;
    return menu->mainMenuPanel ? menu->mainMenuPanel->parent() : nullptr;
}

void MenuKeys::Back() {
    MenuController* menu = MenuController::instance;
    if (GameObject* dialog = OpenDialog()) {
        (void)dialog;
        MainMenuPopUp::instance->negativeButton->Press();
    } else if (GameObject* notice = RewardNotice()) {
        notice->SetActive(false);
    } else if (menu && !MenuController::IsOpen(menu->loadingPanel)) {
        menu->OnClickBackBtn();
    }
}

void MenuKeys::Update() {
    auto& keys = NavigationKeys::Current();
    if (keys.Take(Key::Back)) Back();
    GameObject* scope = Scope();
    const std::pair<Key, UiFocus::Direction> moves[] = {{Key::Up, UiFocus::Direction::Up},
                                                        {Key::Down, UiFocus::Direction::Down},
                                                        {Key::Left, UiFocus::Direction::Left},
                                                        {Key::Right, UiFocus::Direction::Right}};
    for (const auto& [key, direction] : moves)
        if (keys.Take(key) && scope) focus.Move(*scope, direction);
    if (scope) focus.Validate(*scope);
    else focus.Clear();
    if (keys.Take(Key::Submit)) focus.Press();
}

}  // namespace furrow
