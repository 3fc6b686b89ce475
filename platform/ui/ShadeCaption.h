#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace furrow {

class Text;

/// A translucent shade laid over a button (a locked one) that keeps the button's caption
/// readable: while the shade shows, the caption takes the colour that reads on the shaded
/// button; when it goes, the caption's own colour comes back.
class ShadeCaption : public Component {
  public:
    Text* caption = nullptr;
    Color litColor = Color::White();
    Color shadedColor = Color::White();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace furrow
