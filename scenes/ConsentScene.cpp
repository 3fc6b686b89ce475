/*
 * Puts the consent gate on a root object of its own, apart from the canvas that shows a backdrop
 * and one centred idea of progress, a fixed line of text. Nothing here hands one to the other.
 */
#include "scenes/ConsentScene.h"

#include "game/ads/ConsentManagementSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/UiPalette.h"

namespace furrow {

void BuildConsentScene(World& world) {
    GameObject* gate = world.CreateObject("ConsentManagementSystem");
    gate->AddComponent<ConsentManagementSystem>();

    GameObject* canvas = world.CreateObject("ConsentCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = world.CreateObject("Backdrop", canvas);
    backdrop->AddComponent<Panel>()->color = ui::kBackdrop;
    GameObject* label = world.CreateObject("StatusText", backdrop);
    label->AddComponent<Text>("Getting ready...")->fontSize = 48;
}

}  // namespace furrow
