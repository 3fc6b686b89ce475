#pragma once
#include <string>

namespace furrow {

/// Shows a start-up error in a message box, for a player who started the game from a desktop
/// menu and sees no terminal. Returns at once when there is no display, or when the environment
/// variable FURROW_NO_ERROR_BOX is set to anything but empty (tests, unattended runs).
inline constexpr const char* kNoErrorBoxVariable = "FURROW_NO_ERROR_BOX";
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace furrow
