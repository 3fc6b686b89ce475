#pragma once
// The colours of the screens drawn over the farm (menus, HUD, cards), by name. The strong
// colours are the farm palette's paints, so a button matches the tractor it buys.
#include "platform/core/Color.h"

namespace furrow::ui {

inline constexpr Color kGreen = Color::Hex(0x2E9E3E);
inline constexpr Color kOrange = Color::Hex(0xF07818);
inline constexpr Color kBlue = Color::Hex(0x2B6CD4);
inline constexpr Color kGrey = Color::Hex(0x5A6168);
inline constexpr Color kGold = Color::Hex(0xF2C500);
inline constexpr Color kRed = Color::Hex(0xB23A2E);
inline constexpr Color kGrass = Color::Hex(0x6DBE45);
/// Titles of what went wrong (time's up, a file that would not load).
inline constexpr Color kAlert = Color::Hex(0xFF6B5A);
/// The steering wheel's rim.
inline constexpr Color kDial = Color::Hex(0x2F3438);
/// Cards: paper, the ink written on it and their confirming button.
inline constexpr Color kPaper = Color::Hex(0xF4E9D0);
inline constexpr Color kInk = Color::Hex(0x3B2A14);
inline constexpr Color kConfirm = Color::Hex(0x5C9E31);
/// A web address written on a card for the player to type.
inline constexpr Color kLink = Color::Hex(0x1F4E8C);
/// Full-screen backdrops: behind the consent form and the splash, behind the loading panel.
inline constexpr Color kBackdrop = Color::Hex(0x2E4A1F);
inline constexpr Color kLoading = Color::Hex(0x1E2A22);

}  // namespace furrow::ui
