/*
 * Checks a daily reward calendar that gives prize N for the Nth claim on consecutive days and
 * keeps its progress in the saved game. The fixture puts an in-memory store behind Prefs and
 * replaces the calendar's clock with its own today field, so the tests move through days by
 * changing a number. A restart is imitated by building a new calendar over the same store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

// The day number the tests start from; the other days are offsets from it.
constexpr int32_t kMonday = 20000;

/// A calendar of seven prizes in a fresh saved game, with a clock the test sets.
struct CalendarFixture {
    CalendarFixture() {
        // Attached before the calendar exists, so its progress is read from and written to this
        // store alone.
        Prefs::Use(store.get());
        calendar = world.CreateObject("calendar")->AddComponent<DailyRewardCalendar>();
        for (int i = 1; i <= 7; ++i) calendar->prizes.push_back({"coins", i * 100, ""});
        // The clock captures this fixture's address, so the fixture must stay in place for as long
        // as its calendar is used.
        calendar->today = [this] { return today; };
    }
    ~CalendarFixture() { Prefs::Use(nullptr); }
    /// A restart: a new calendar over the same saved game.
    void Restart() {
        // Copied first, because the list belongs to the calendar destroyed on the next line.
        // Prizes and clock are not part of the saved game and have to be set again.
        auto prizes = calendar->prizes;
        world.Destroy(&calendar->gameObject());
        calendar = world.CreateObject("calendar")->AddComponent<DailyRewardCalendar>();
        calendar->prizes = prizes;
        calendar->today = [this] { return today; };
    }
    std::unique_ptr<Store> store = Store::InMemory();
    World world;
    DailyRewardCalendar* calendar = nullptr;
    int32_t today = kMonday;
};

// Claims on a sequence of days: what each claim gives (0: no claim that day).
struct ClaimCase {
    // Becomes part of the GoogleTest name, so it must be unique and without spaces.
    const char* name;
    std::vector<int32_t> days;  // offsets from the first day, in the order they are tried
    std::vector<int> claimed;
};

class CalendarClaims : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(CalendarClaims, DayNIsTheNthClaimOfARunOfDays) {
    const ClaimCase& c = GetParam();
    CalendarFixture f;
    std::vector<int> got;
    for (int32_t d : c.days) {
        f.today = kMonday + d;
        got.push_back(f.calendar->Claim());
    }
    EXPECT_EQ(got, c.claimed);
}

// With days 0, 1, 3, 4 the gap at day 2 ends the run, so day 3 pays prize 1 again. When the clock
// goes back to -5, nothing is paid until it passes the last claimed day: day 1 gives 0 and day 2
// carries on with 3.
INSTANTIATE_TEST_SUITE_P(
    Runs, CalendarClaims,
    ::testing::Values(
        ClaimCase{"oncePerDay", {0, 0, 1, 1}, {1, 0, 2, 0}},
        ClaimCase{"weekWrapsToDayOne", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 1, 2}},
        ClaimCase{"missedDayStartsAgain", {0, 1, 3, 4}, {1, 2, 1, 2}},
        ClaimCase{"clockTurnedBackWaits", {0, 1, -5, 1, 2}, {1, 2, 0, 0, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Calendar, ClaimsSurviveARestartAndTellTheHandlersTheDay) {
    CalendarFixture f;
    std::vector<int> told;
    const int id = f.calendar->AddClaimHandler([&told](int day) { told.push_back(day); });
    EXPECT_TRUE(f.calendar->CanClaim());
    EXPECT_EQ(f.calendar->Claim(), 1);
    EXPECT_EQ(told, std::vector<int>{1});
    f.calendar->RemoveClaimHandler(id);
    f.today += 1;
    f.calendar->Claim();
    EXPECT_EQ(told, std::vector<int>{1}) << "a removed handler hears nothing";

    // Two claims were made on consecutive days, so the new calendar must find a run of 2 and offer
    // day 3 tomorrow.
    f.Restart();
    EXPECT_FALSE(f.calendar->CanClaim()) << "today's claim is remembered";
    EXPECT_EQ(f.calendar->ClaimedInRun(), 2);
    f.today += 1;
    EXPECT_EQ(f.calendar->NextDay(), 3);
    EXPECT_EQ(f.calendar->PrizeOf(3).amount, 300);
    // Days outside 1 to 7 give an empty prize instead of reading past the list.
    EXPECT_EQ(f.calendar->PrizeOf(0).amount, 0) << "days count from 1";
    EXPECT_EQ(f.calendar->PrizeOf(8).unit, "");
}

TEST(Calendar, TheWaitingMarkFollowsTheClaim) {
    CalendarFixture f;
    GameObject* mark = f.world.CreateObject("mark");
    // Switched off by hand so that the first check proves the calendar turned it on. The mark is
    // updated in the frame step, hence a frame before each check.
    mark->SetActive(false);
    f.calendar->claimWaitingMark = mark;
    f.world.RunFrames(1);
    EXPECT_TRUE(mark->activeSelf());
    f.calendar->Claim();
    f.world.RunFrames(1);
    EXPECT_FALSE(mark->activeSelf());
    f.today += 1;
    f.world.RunFrames(1);
    EXPECT_TRUE(mark->activeSelf());
}

// Reads the real clock, so only a plausible range can be checked.
TEST(Calendar, LocalDayNumberIsACivilDayCount) {
    const int32_t d = DailyRewardCalendar::LocalDayNumber();
    EXPECT_GT(d, 19000);  // after 2022
    EXPECT_LT(d, 40000);
}

}  // namespace
}  // namespace furrow
