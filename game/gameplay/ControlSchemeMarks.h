#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class Button;
class GameObject;

/// On the pause screen: marks the driving controls in use (arrows or wheel), by the colour of
/// its button and a mark under it, following whichever control set the scene shows.
class ControlSchemeMarks : public Component {
  public:
    Button* arrowsButton = nullptr;
    Button* wheelButton = nullptr;
    GameObject* arrowsMark = nullptr;
    GameObject* wheelMark = nullptr;
    Color chosenColor = Color::Hex(0x23802F);
    Color otherColor = Color::Hex(0x5A6168);

    void OnEnable() override { Update(); }
    void Update() override;
};

}  // namespace furrow
