#pragma once
// Small factories for the gameplay HUD: panels, labels, buttons and bars laid out on the
// 1920x1080 reference.
#include <string>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class Button;
class GameObject;
class Slider;
class Text;
class World;

namespace hud {

using Anchor = UiRect::Anchor;

/// A rounded box; with Anchor::Stretch `size` gives the margins.
GameObject* MakePanel(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                      UiVec2 position, UiVec2 size, Color color);
/// A label object; `fontSize` in reference pixels.
Text* MakeLabel(World& world, GameObject* parent, const std::string& name, const std::string& text,
                Anchor anchor, UiVec2 position, UiVec2 size, float fontSize = 40,
                Color color = Color::White());
/// A button with a caption child.
Button* MakeButton(World& world, GameObject* parent, const std::string& name,
                   const std::string& caption, Anchor anchor, UiVec2 position, UiVec2 size,
                   Color color);
/// A bar with `minValue`..`maxValue`; children 0..2 are its background, fill and handle parts.
Slider* MakeBar(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                UiVec2 position, UiVec2 size, float minValue, float maxValue);

}  // namespace hud
}  // namespace furrow
