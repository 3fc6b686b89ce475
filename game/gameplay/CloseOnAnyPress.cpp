/*
 * Polls for a skip press each frame and deactivates its own object.
 */
#include "game/gameplay/CloseOnAnyPress.h"

#include "game/gameplay/PlayerPresses.h"
#include "platform/core/GameObject.h"

namespace furrow {

void CloseOnAnyPress::Update() {
    if (PlayerPresses::SkipWentDown()) gameObject().SetActive(false);
}

}  // namespace furrow
