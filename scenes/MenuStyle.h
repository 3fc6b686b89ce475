#pragma once
// The look shared by the menu's panels: colours, headings, the back button and the padlock
// overlay of locked buttons, on the 1920x1080 reference layout.
#include <functional>
#include <string>

#include "platform/ui/UiTypes.h"
#include "scenes/GamePlayWidgets.h"

namespace furrow {

class Button;
class GameObject;
class World;

namespace menu::style {

using hud::Anchor;

inline constexpr Color kScreen = Color(0.05f, 0.07f, 0.1f, 0.55f);
inline constexpr Color kBox = Color(0.08f, 0.1f, 0.12f, 0.78f);
inline constexpr Color kGreen = Color::Hex(0x23802F);
inline constexpr Color kOrange = Color::Hex(0xF07818);
inline constexpr Color kBlue = Color::Hex(0x2B6CD4);
inline constexpr Color kGrey = Color::Hex(0x5A6168);
inline constexpr Color kGold = Color::Hex(0xF2C500);
inline constexpr Color kRed = Color::Hex(0xB23A2E);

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
