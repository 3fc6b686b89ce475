#pragma once
#include <vector>

#include "game/settings/SettingOption.h"

namespace furrow {

/// The settings panel's tabs in order, each a table of options. A new tab is one more entry
/// here (and the apply functions of its options).
const std::vector<SettingsPage>& SettingsPages();

/// The option's value in the saved game: the default when absent, else brought onto its range
/// and steps.
int StoredValue(const SettingOption& option);
/// Stores the value (normalised) and applies it; returns what was stored.
int StoreValue(const SettingOption& option, int value);
/// Puts every stored option into effect (the game calls it at start, before the first frame).
void ApplyStoredSettings();

}  // namespace furrow
