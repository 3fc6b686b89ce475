#pragma once
#include <string>

#include "platform/input/KeyBindings.h"

namespace furrow {

/// The actions the player binds keys to: the driving ones of KeyBindings, and the game's own.
namespace actions {
inline constexpr const char* kPause = "pause";
inline constexpr const char* kResetPosition = "resetPosition";
inline constexpr const char* kCamera = "camera";
inline constexpr const char* kUnhitch = "unhitch";
inline constexpr const char* kLookLeft = "lookLeft";
inline constexpr const char* kLookRight = "lookRight";
}  // namespace actions

/// The player's key bindings with every action of the game defined (pause: P or Start; reset
/// position: R or Y; camera: C or the right shoulder; unhitch: H or X; look left and right: Q
/// and E (and the right stick); Escape always pauses and goes back, and is never bound).
KeyBindings& PlayerBindings();

/// Reads every action's keys from the saved game; an absent or unreadable entry keeps the
/// defaults.
void LoadStoredBindings();
/// Writes one action's keys to the saved game.
void StoreBinding(const std::string& action);
/// Back to the default keys, in effect and in the saved game.
void RestoreDefaultBindings();

/// A key as the player reads it: "W", "Space", "Pad A", "D-pad Up"; "-" for none.
std::string KeyCaption(const std::optional<Key>& key);
/// The action as the player reads it: "Accelerate", "Reset position".
std::string ActionCaption(const std::string& action);
/// One line of the bindings in use for the pause screen: "Drive W/Up  Reverse S/Down ...".
std::string BindingsSummary();

}  // namespace furrow
