#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// One prize of the calendar: what it is (a unit name such as "coins"), how much, and the
/// picture (a texture name) its panel shows.
struct DailyPrize {
    std::string unit;
    int32_t amount = 0;
    std::string picture;
};

/// A daily-reward calendar: one claim per local calendar day. Day N is the N-th claim of a run
/// of consecutive days; a missed day starts the run again at day 1, and after the last prize
/// comes day 1. The last claim's day and the run length live in the saved game under
/// `storageKey`, so they survive restarts; a clock turned back allows no claim until it passes
/// the last claim's day again. Dates come from `today`, which tests set.
class DailyRewardCalendar : public Component {
  public:
    /// The calendar of the loaded scene.
    static inline DailyRewardCalendar* instance = nullptr;

    /// Prizes by day: day 1 is prizes[0].
    std::vector<DailyPrize> prizes;
    /// Prefix of the keys it stores ("<key>LastDay", "<key>Run").
    std::string storageKey = "DailyReward";
    /// Shown while a claim is waiting, hidden otherwise (the button that opens the panel).
    GameObject* claimWaitingMark = nullptr;
    /// Today as a count of local calendar days since 1970-01-01.
    std::function<int32_t()> today = LocalDayNumber;

    /// The local calendar day of the machine's clock.
    static int32_t LocalDayNumber();

    /// Whether a claim is waiting today.
    bool CanClaim() const;
    /// The day a claim made today would be (1 .. prizes.size()).
    int NextDay() const;
    /// Claims today's prize: stores the claim and tells every handler the day. Returns the day,
    /// or 0 when no claim is waiting.
    int Claim();
    /// The prize of `day` (counted from 1); a day outside the list gives an empty prize.
    DailyPrize PrizeOf(int day) const;
    /// Claims of the current run so far (0 when no run is going on).
    int ClaimedInRun() const;

    /// The claim event: handlers get the claimed day. Add returns an id for Remove.
    int AddClaimHandler(std::function<void(int)> handler);
    void RemoveClaimHandler(int id);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::string LastDayKey() const { return storageKey + "LastDay"; }
    std::string RunKey() const { return storageKey + "Run"; }
    bool HasClaimed() const;
    std::vector<std::pair<int, std::function<void(int)>>> handlers_;
    int nextHandlerId_ = 1;
};

}  // namespace furrow
