#pragma once
#include "platform/ui/Widget.h"

namespace furrow {

/// A rounded background that groups widgets (screens, dialogs, HUD boxes). It takes pointer
/// presses, so what lies beneath a dialog cannot be clicked through it.
class Panel : public Widget {
  public:
    Panel() { color = Color(0, 0, 0, 0.6f); }
    float cornerRadius = 24;
};

}  // namespace furrow
