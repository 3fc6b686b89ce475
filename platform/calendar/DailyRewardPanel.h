#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class Button;
class DailyRewardCalendar;
class Text;
class Widget;

/// The calendar's panel: one box per day with its prize, today's box marked, the days already
/// claimed in this run dimmed, and a claim button that accepts presses while a claim waits.
class DailyRewardPanel : public Component {
  public:
    DailyRewardCalendar* calendar = nullptr;
    /// One box per day (in day order) and the label inside it.
    std::vector<Widget*> dayBoxes;
    std::vector<Text*> dayTexts;
    /// The mark shown on a day once its prize is claimed (by day, like the boxes).
    std::vector<GameObject*> claimedMarks;
    Button* claimButton = nullptr;
    /// What the panel says about today ("Come back tomorrow" once claimed).
    Text* statusText = nullptr;

    /// How an amount of a unit reads, as a Phrase pattern by unit name ("{0} coins" for "coins"),
    /// so the catalogue has the text to translate; other units read "AMOUNT UNIT".
    std::map<std::string, std::string> amountTexts;

    Color claimedColor = Color::Hex(0x5A6168);
    Color todayColor = Color::Hex(0xF2C500);
    Color laterColor = Color::Hex(0x2B6CD4);

    /// Claims today's prize through the calendar and redraws.
    void OnClickClaimBtn();
    /// Redraws the boxes from the calendar's state.
    void Refresh();

    void OnEnable() override { Refresh(); }
};

}  // namespace furrow
