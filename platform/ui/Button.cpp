/*
 * Presses a button by telling the observer, then its listeners, and finds its caption.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace furrow {

bool Button::CanPress() const { return interactable && isActiveAndEnabled(); }

bool Button::Press() {
    if (!CanPress()) return false;
    if (pressObserver) pressObserver(*this);
    // No member is touched after this, since a listener may destroy the button.
    onClick.Invoke();
    return true;
}

Text* Button::caption() const {
    if (Text* own = gameObject().GetComponent<Text>()) return own;
    return gameObject().GetComponentInChildren<Text>(true);
}

}  // namespace furrow
