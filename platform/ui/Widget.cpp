/*
 * Looks up the layout component on the widget's own object at each call.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

namespace furrow {

UiRect* Widget::rect() const { return gameObject().GetComponent<UiRect>(); }

}  // namespace furrow
