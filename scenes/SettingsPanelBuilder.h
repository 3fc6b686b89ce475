#pragma once
// The settings panel, built from the table of settings pages, for the main menu and for the
// pause screen.
#include <functional>

namespace furrow {

class GameObject;
class World;

struct SettingsPanelSetup {
    /// The object's name ("settingsPanel").
    const char* name = "settingsPanel";
    /// What the back button and Escape do.
    std::function<void()> onBack;
    /// A backdrop over what lies beneath (the pause screen's buttons) rather than the clear
    /// menu screen over the showroom.
    bool backdrop = false;
    /// The on-screen control scheme (arrows or wheel) on the Driving page; the pause screen has
    /// its own.
    bool withScheme = true;
    const char* backCaption = "BACK";
};

/// Builds the panel (hidden) under `parent`: heading, tabs, one page per tab, the back button.
GameObject* BuildSettingsScreen(World& world, GameObject* parent, const SettingsPanelSetup& setup);

}  // namespace furrow
