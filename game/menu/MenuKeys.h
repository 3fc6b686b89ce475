#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiFocus.h"

namespace furrow {

class GameObject;

/// The menu's answer to the navigation keys: Back acts as the back button of whatever is open
/// (with a question open it answers the question with its negative button; the loading screen
/// ignores it), the directions move the focus over the buttons of what is on top, Submit
/// presses the focused button.
class MenuKeys : public Component {
  public:
    /// What lies on top now: the question, the notice, the calendar or the menu's canvas.
    GameObject* Scope() const;
    /// One Back press.
    void Back();

    void Start() override;
    void Update() override;

    UiFocus focus;
};

}  // namespace furrow
