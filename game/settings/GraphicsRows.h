#pragma once
#include "game/settings/SettingOption.h"

namespace furrow {

/// The settings' graphics tab: the quality preset and its parts, then the window's choices.
/// Each row goes through the game's GraphicsSettings, so a preset sets its parts' rows too and
/// a part changed by itself makes the preset Custom.
SettingsPage GraphicsPage();

}  // namespace furrow
