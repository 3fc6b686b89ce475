/*
 * Draws the daily prize panel from the calendar's state. Refresh asks the calendar afresh on each
 * call and keeps no copy, so a press claims first and then redraws to show the result. Without a
 * calendar both methods do nothing.
 */
#include "platform/calendar/DailyRewardPanel.h"

#include <string>

#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {

void DailyRewardPanel::OnClickClaimBtn() {
    if (calendar) calendar->Claim();
    Refresh();
}

void DailyRewardPanel::Refresh() {
    if (!calendar) return;
    const bool waiting = calendar->CanClaim();
    // While a claim waits, the next day is still unclaimed: NextDay 3 gives 2 claimed days.
    const int claimed = waiting ? calendar->NextDay() - 1 : calendar->ClaimedInRun();
    const int next = calendar->NextDay();
    // A null box skips its label and mark too; the label and mark lists may be shorter than the
    // boxes.
    for (size_t i = 0; i < dayBoxes.size(); ++i) {
        const int day = int(i) + 1;
        if (!dayBoxes[i]) continue;
        // With 2 claimed and day 3 waiting, boxes 1 and 2 are claimed, 3 is today's and 4 onwards
        // are later; with nothing waiting, no box takes today's colour.
        dayBoxes[i]->color = day <= claimed           ? claimedColor
                             : day == next && waiting ? todayColor
                                                      : laterColor;
        if (i < dayTexts.size() && dayTexts[i])
            dayTexts[i]->color = ReadableTextOn(dayBoxes[i]->color);
        if (i < claimedMarks.size() && claimedMarks[i]) claimedMarks[i]->SetActive(day <= claimed);
        if (i < dayTexts.size() && dayTexts[i]) {
            const DailyPrize prize = calendar->PrizeOf(day);
            const auto shown = amountTexts.find(prize.unit);
            const std::string amount = std::to_string(prize.amount);
            dayTexts[i]->SetText(Phrase("Day {0}", {std::to_string(day)}) + "\n" +
                                 (shown != amountTexts.end() ? Phrase(shown->second, {amount})
                                                             : amount + " " + prize.unit));
        }
    }
    if (claimButton) claimButton->interactable = waiting;
    if (statusText)
        statusText->SetText(waiting ? "Your prize for today is waiting!"
                                    : "Come back tomorrow for the next prize.");
}

}  // namespace furrow
