#include "platform/calendar/DailyRewardCalendar.h"

#include <ctime>

#include "platform/core/GameObject.h"
#include "platform/store/Store.h"

namespace furrow {

int32_t DailyRewardCalendar::LocalDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days from the civil date (Howard Hinnant's algorithm), so time zones and DST never shift it.
    int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1, day = local.tm_mday;
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the year's end.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The offset makes 1970-01-01 day 0: era 4 gives 584388, day of era is 135080, and together
    // they are 719468.
    return era * 146097 + dayOfEra - 719468;
}

bool DailyRewardCalendar::HasClaimed() const { return Prefs::HasKey(LastDayKey()); }

bool DailyRewardCalendar::CanClaim() const {
    if (prizes.empty()) return false;
    return !HasClaimed() || today() > Prefs::GetInt(LastDayKey());
}

int DailyRewardCalendar::NextDay() const {
    if (!HasClaimed() || prizes.empty()) return 1;
    const int32_t last = Prefs::GetInt(LastDayKey());
    const int32_t now = today();
    // A clock turned back keeps the run where it was until it passes the last claim again.
    if (now <= last + 1) {
        const int run = Prefs::GetInt(RunKey());
        // The stored run is the day number last claimed, not a running total. With 7 prizes, 3
        // leads to day 4 and 7 wraps to day 1.
        return run % int(prizes.size()) + 1;
    }
    return 1;  // a day was missed
}

int DailyRewardCalendar::ClaimedInRun() const {
    if (!HasClaimed()) return 0;
    const int32_t last = Prefs::GetInt(LastDayKey());
    // With a last claim on day 100, the run still counts on 101 and is over on 102.
    if (today() > last + 1) return 0;
    return Prefs::GetInt(RunKey());
}

int DailyRewardCalendar::Claim() {
    if (!CanClaim()) return 0;
    const int day = NextDay();
    {
        // The claimed day and what the handlers credit for it are one commit: a crash never
        // marks the day claimed without its prize, nor pays it twice.
        Prefs::Group claim;
        Prefs::SetInt(LastDayKey(), today());
        Prefs::SetInt(RunKey(), day);
        // Handlers may add or remove handlers: walk a copy.
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) handler(day);
    }
    return day;
}

DailyPrize DailyRewardCalendar::PrizeOf(int day) const {
    if (day < 1 || day > int(prizes.size())) return {};
    return prizes[size_t(day - 1)];
}

int DailyRewardCalendar::AddClaimHandler(std::function<void(int)> handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void DailyRewardCalendar::RemoveClaimHandler(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void DailyRewardCalendar::Awake() { instance = this; }

void DailyRewardCalendar::Update() {
    if (claimWaitingMark) {
        const bool waiting = CanClaim();
        if (claimWaitingMark->activeSelf() != waiting) claimWaitingMark->SetActive(waiting);
    }
}

void DailyRewardCalendar::OnDestroy() {
    // Another calendar may have woken since and taken over `instance`; that one must stay
    // registered.
    if (instance == this) instance = nullptr;
}

}  // namespace furrow
