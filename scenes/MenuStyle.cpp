/*
 * Supplies the building blocks the menu panels share: a hidden full-screen panel, a back button, a
 * button with a lock overlay, and a helper that binds clicks. Panels are made with Screen first
 * and then filled with buttons parented to it. The order in which LockableButton adds its children
 * is part of its contract.
 */
#include "scenes/MenuStyle.h"

#include <algorithm>

#include "game/menu/MenuController.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/MenuIcons.h"
#include "scenes/models/ModelData.h"

namespace furrow::menu::style {

Color FromHex(const std::string& hex) { return ModelData::ColorOf(hex); }

// Returns the button it was given, so a call can wrap MakeButton and still pass the result on.
Button* Bind(Button* b, const char* handler, std::function<void()> fn) {
    b->onClick.AddListener(std::move(fn), handler);
    return b;
}

GameObject* Screen(World& world, GameObject* parent, const std::string& name,
                   const std::string& heading) {
    GameObject* screen = world.CreateObject(name, parent);
    // Stretched with zero offsets, it fills its parent.
    screen->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
    if (!heading.empty()) {
        GameObject* band = hud::MakePanel(world, screen, name + "Heading", Anchor::Top, {0, 130},
                                          {900, 110}, kBox);
        hud::MakeLabel(world, band, name + "Title", heading, Anchor::Stretch, {0, 0}, {0, 0}, 64,
                       kGold);
    }
    // Hidden before the caller adds its buttons, so the panel is filled unseen.
    screen->SetActive(false);
    return screen;
}

Button* BackButton(World& world, GameObject* panel, const std::string& caption) {
    Button* b = hud::MakeButton(world, panel, "BackBtn", caption, Anchor::BottomLeft, {40, -40},
                                {280, 110}, kGrey);
    // The controller is looked up when the button is pressed, so none needs to exist yet when the
    // panel is built. The main panel's "QUIT" button uses this same handler.
    return Bind(b, "OnClickBackBtn", [] {
        if (MenuController::instance) MenuController::instance->OnClickBackBtn();
    });
}

Button* LockableButton(World& world, GameObject* parent, const std::string& name,
                       const std::string& caption, Anchor anchor, UiVec2 position, UiVec2 size,
                       Color color, float fontSize) {
    // The caption is left empty here and added last as a separate label, which leaves the first
    // child slot to the lock.
    Button* b = hud::MakeButton(world, parent, name, "", anchor, position, size, color);
    // Child 0: the lock. It lets presses through to the button (a locked button still answers,
    // with the offer to unlock).
    GameObject* lock = hud::MakePanel(world, &b->gameObject(), "lockImage", Anchor::Stretch, {0, 0},
                                      {0, 0}, Color(0, 0, 0, 0.45f));
    lock->GetComponent<Panel>()->raycastTarget = false;
    // The overlay is not switched off here, so a new button looks locked until its lock is hidden.
    GameObject* padlock = world.CreateObject("padlock", lock);
    // In the corner, and narrow enough to stay clear of a centred caption ("10" on a level).
    const float side = std::min(size.y * 0.45f, size.x * 0.27f);
    // The smaller limit wins: a 210 by 190 level button gives min(85.5, 56.7), a padlock of 56.7.
    padlock->AddComponent<UiRect>()->Place(Anchor::TopRight, {-6, 6}, {side, side});
    padlock->AddComponent<Image>(menu::icons::kLock)->raycastTarget = false;
    hud::MakeLabel(world, &b->gameObject(), name + "Caption", caption, Anchor::Stretch, {0, 0},
                   {8, 4}, fontSize);
    return b;
}

}  // namespace furrow::menu::style
