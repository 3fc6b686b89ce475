#pragma once
// The menu's panels, each built into the menu canvas and handed to the controller.
#include <vector>

namespace furrow {

class DailyRewardCalendar;
class GameObject;
class MainMenuPopUp;
class MenuController;
class World;
struct ContentPack;
struct MenuContent;
struct Showroom;
struct TractorSkinSet;
struct TractorSpec;

void BuildMainPanel(World& world, GameObject* canvas, MenuController& menu);
void BuildWeatherPanel(World& world, GameObject* canvas, MenuController& menu,
                       const MenuContent& content);
void BuildModePanel(World& world, GameObject* canvas, MenuController& menu,
                    const MenuContent& content);
void BuildLevelPanel(World& world, GameObject* canvas, MenuController& menu,
                     const MenuContent& content);
void BuildSettingsPanel(World& world, GameObject* canvas, MenuController& menu);
/// The packs found (the shipped content first, not listed), each with its on/off toggle.
void BuildPacksPanel(World& world, GameObject* canvas, MenuController& menu,
                     const std::vector<ContentPack>& packs);
void BuildGaragePanel(World& world, GameObject* canvas, MenuController& menu,
                      const MenuContent& content, const std::vector<TractorSpec>& tractors);
void BuildSkinPanel(World& world, GameObject* canvas, MenuController& menu,
                    const std::vector<TractorSkinSet>& skins, const Showroom& showroom);
/// The popup dialog: a root of its own with a canvas above the menu's (it survives scene loads).
MainMenuPopUp* BuildMenuPopUp(World& world);
/// The calendar and its panel over the main panel.
DailyRewardCalendar* BuildDailyRewards(World& world, GameObject* canvas, MenuController& menu,
                                       const MenuContent& content);

}  // namespace furrow
