#include "game/settings/BindingsLine.h"

#include "game/settings/ControlActions.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace furrow {

void BindingsLine::OnEnable() { Update(); }

void BindingsLine::Update() {
    // Cheap, and it follows a change made on the settings panel over the pause screen.
    auto* text = gameObject().GetComponent<Text>();
    const std::string line = BindingsSummary();
    if (text && text->text() != line) text->SetText(line);
}

}  // namespace furrow
