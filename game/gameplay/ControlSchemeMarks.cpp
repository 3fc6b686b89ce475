/*
 * Derives the choice each frame from whether the steering wheel object is active, not from the
 * saved setting, so the marks match what is shown; without a GameController they stay as they are.
 */
#include "game/gameplay/ControlSchemeMarks.h"

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace furrow {

void ControlSchemeMarks::Update() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    const bool wheel = gc->steeringBtn && gc->steeringBtn->activeSelf();
    if (arrowsButton) arrowsButton->color = wheel ? otherColor : chosenColor;
    if (wheelButton) wheelButton->color = wheel ? chosenColor : otherColor;
    if (arrowsMark) arrowsMark->SetActive(!wheel);
    if (wheelMark) wheelMark->SetActive(wheel);
}

}  // namespace furrow
