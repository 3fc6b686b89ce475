#pragma once
// The main menu's content (assets/menu/menu.json). Bounds: 1..4 weathers, 1..8 modes,
// 1..30 level buttons, exactly five garage entries (prices 0..10,000,000, ratings 0..statMax,
// statMax 1..100), 1..31 daily prizes (amounts 0..1,000,000).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/calendar/DailyRewardCalendar.h"

namespace furrow {

struct MenuChoice {
    std::string name;     // what the button stores: a weather or mode name
    std::string caption;  // what it reads
    std::string color;    // "#RRGGBB"
};

struct GarageEntry {
    int price = 0;
    int power = 0, handling = 0, brake = 0;
};

struct MenuContent {
    float lerpTime = 2.5f;
    int levelButtons = 10;
    std::string privacyPolicyUrl, developerStoreUrl;
    std::vector<MenuChoice> weathers, modes;
    std::vector<GarageEntry> garage;
    int statMax = 10;
    float spacing = 12;  // metres between showroom tractors
    float cameraDistance = 10.5f, cameraHeight = 3.6f, cameraSide = 4.2f, lookHeight = 1.3f;
    std::vector<DailyPrize> dailyPrizes;
};

std::filesystem::path DefaultMenuFile();
/// False with `error` naming the file, the record and the field.
bool LoadMenuContent(const std::filesystem::path& file, MenuContent& out, std::string& error);

}  // namespace furrow
