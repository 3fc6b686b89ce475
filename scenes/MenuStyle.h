#pragma once
// The look shared by the menu's panels: colours, headings, the back button and the padlock
// overlay of locked buttons, on the 1920x1080 reference layout.
#include <functional>
#include <string>

#include "platform/ui/UiTypes.h"
#include "scenes/GamePlayWidgets.h"
#include "scenes/UiPalette.h"

namespace furrow {

class Button;
class GameObject;
class World;

namespace menu::style {

using hud::Anchor;

inline constexpr Color kScreen = Color(0.05f, 0.07f, 0.1f, 0.55f);
inline constexpr Color kBox = Color(0.08f, 0.1f, 0.12f, 0.78f);
using ui::kBlue;
using ui::kGold;
using ui::kGreen;
using ui::kGrey;
using ui::kOrange;
using ui::kRed;

Color FromHex(const std::string& hex);

/// Binds `fn` to the button's click under the handler's name.
Button* Bind(Button* b, const char* handler, std::function<void()> fn);
/// A full-screen panel (hidden) with a heading across its top.
GameObject* Screen(World& world, GameObject* parent, const std::string& name,
                   const std::string& heading);
/// The panel's back button, bottom left, bound to the menu's back navigation.
Button* BackButton(World& world, GameObject* panel, const std::string& caption = "BACK");
/// A button whose first child is its padlock overlay (hidden while unlocked), then its caption.
Button* LockableButton(World& world, GameObject* parent, const std::string& name,
                       const std::string& caption, Anchor anchor, UiVec2 position, UiVec2 size,
                       Color color, float fontSize = 48);

}  // namespace menu::style
}  // namespace furrow
