/*
 * Covers the result screen of a finished level and the way level definitions publish themselves.
 * Showing the screen pays the reward into the stored cash and unlocks the next level at once; the
 * labels then count up over later frames without touching the money. The screen finds the reward
 * through the shown farming level and the selected mode and level in Prefs, so ResultScreen sets
 * those up first. The definition tests follow the static instance slot of each level kind as
 * objects are shown, replaced and destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/GamePassManager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace furrow {
namespace {

struct ResultScreen : test::GameplayFixture {
    GamePassManager* pass = nullptr;
    GameObject *screen, *home, *restart, *next;
    LevelController* farming = nullptr;

    ResultScreen(int level, int reward, int bonus) {
        Prefs::SetString("SelectedMode", "farming");
        Prefs::SetInt("SelectedLevel", level);
        GameObject* lvl = world.CreateObject("storyModeLevels.0");
        // Kept hidden until its way point is in place, so the level does not publish itself or
        // start half built.
        lvl->SetActive(false);
        farming = lvl->AddComponent<LevelController>();
        farming->wayPoints.push_back(world.CreateObject("wayPoints.0", lvl));
        lvl->SetActive(true);
        // The start step draws a bonus; this case fixes its own after it.
        world.Frame(1.0 / 60);
        farming->levelReward = reward;
        farming->timeReward = bonus;
        gc->counterScoreSpeed = 100;
        screen = world.CreateObject("gameCompleteScreen");
        home = world.CreateObject("HomeBtn", screen);
        restart = world.CreateObject("RestartBtn", screen);
        next = world.CreateObject("NextGamePassBtn", screen);
        // Hidden here so that a visible button can only be the work of GamePassManager.
        for (GameObject* b : {home, restart, next}) b->SetActive(false);
        screen->SetActive(false);
        pass = screen->AddComponent<GamePassManager>();
        pass->homeBtn = home;
        pass->restartBtn = restart;
        pass->nextBtn = next;
    }
};

TEST(GamePassManager, PaysAtOnceThenCountsUpAndShowsTheButtonsOneFrameLater) {
    ResultScreen r(0, 100, 73);
    Prefs::SetInt("Cash", 50);
    r.screen->SetActive(true);
    // Paid in full before any frame has run: 50 + 100 + 73 = 223.
    EXPECT_EQ(Prefs::GetInt("Cash"), 223);
    EXPECT_EQ(Prefs::GetInt("farmingUnlocked1"), 1);
    EXPECT_EQ(r.pass->totalReward, 173);
    EXPECT_FALSE(r.home->activeSelf());
    r.world.Frame(1.0 / 60);
    EXPECT_TRUE(r.home->activeSelf());
    EXPECT_TRUE(r.restart->activeSelf());
    EXPECT_TRUE(r.next->activeSelf());
    r.world.RunFrames(60 * 3);
    EXPECT_EQ(r.gc->coinsRewardTxt->text(), "100");
    EXPECT_EQ(r.gc->timeRewardTxt->text(), "73");
    EXPECT_EQ(r.gc->totalRewardTxt->text(), "173");
    EXPECT_EQ(Prefs::GetInt("Cash"), 223) << "the count-up only displays";
    // All count-ups have ended by now; a routine still running would show up in this count.
    EXPECT_EQ(r.world.routineCount(), 0u);
}

TEST(GamePassManager, NextIsOfferedUpToTheNinthLevel) {
    // Levels are stored from 0, so 8 is the ninth level and still offers the next one, while 9 is
    // the tenth and does not. The unlock key is written in each case, even farmingUnlocked10 after
    // the last.
    for (int level : {0, 8, 9}) {
        ResultScreen r(level, 10, 5);
        r.screen->SetActive(true);
        r.world.Frame(1.0 / 60);
        EXPECT_TRUE(r.home->activeSelf());
        EXPECT_EQ(r.next->activeSelf(), level <= 8) << level;
        EXPECT_EQ(Prefs::GetInt("farmingUnlocked" + std::to_string(level + 1)), 1);
    }
}

TEST(GamePassManager, ShowingAgainPaysAgainAndCountsOnFromWhereItStopped) {
    ResultScreen r(2, 100, 60);
    r.screen->SetActive(true);
    r.world.RunFrames(30);
    // Half a second in, the count is part way to 100. It lives in a field of the component, so
    // hiding the screen does not reset it.
    const float halfway = r.pass->startScoreCoins;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    r.screen->SetActive(false);
    r.screen->SetActive(true);
    // Each showing pays 100 + 60, and the purse started empty: 2 * 160 = 320.
    EXPECT_EQ(Prefs::GetInt("Cash"), 320);
    r.world.Frame(1.0 / 60);
    EXPECT_GT(r.pass->startScoreCoins, halfway);
}

TEST(GamePassManager, AtSpeedZeroTheLabelsStayAtZeroButTheButtonsStillCome) {
    ResultScreen r(0, 100, 50);
    r.gc->counterScoreSpeed = 0;
    r.screen->SetActive(true);
    r.world.RunFrames(10);
    EXPECT_EQ(r.gc->totalRewardTxt->text(), "0");
    EXPECT_TRUE(r.home->activeSelf());
    // With no speed the three count-ups never reach their targets and stay alive. The buttons must
    // therefore not wait for them.
    EXPECT_EQ(r.world.routineCount(), 3u);
}

TEST(GamePassManager, AFullPurseDoesNotWrapRound) {
    ResultScreen r(0, 1000, 99);
    // The reward of 1099 would pass the 32-bit limit by 1089; the stored balance must stop at the
    // limit.
    Prefs::SetInt("Cash", std::numeric_limits<int32_t>::max() - 10);
    r.screen->SetActive(true);
    EXPECT_EQ(Prefs::GetInt("Cash"), std::numeric_limits<int32_t>::max());
}

// Runs the same life cycle for any Definition with a static instance pointer. The slot belongs to
// the latest one shown, and only the destruction of its current holder empties it.
template <class Definition>
void PublishesWhenShownAndIsGoneWithItsObject() {
    test::GameplayFixture f;
    GameObject* a = f.world.CreateObject("levels.0");
    a->SetActive(false);
    auto* first = a->AddComponent<Definition>();
    EXPECT_NE(Definition::instance, first) << "hidden levels never publish";
    a->SetActive(true);
    EXPECT_EQ(Definition::instance, first);
    // A later level of the same kind takes over; the earlier one going does not clear it.
    GameObject* b = f.world.CreateObject("levels.1");
    auto* second = b->AddComponent<Definition>();
    EXPECT_EQ(Definition::instance, second);
    f.world.Destroy(a);
    EXPECT_EQ(Definition::instance, second);
    f.world.Destroy(b);
    EXPECT_EQ(Definition::instance, nullptr);
}

TEST(LevelDefinitions, PublishWhenShownAndAreGoneWithTheirObject) {
    PublishesWhenShownAndIsGoneWithItsObject<LevelController>();
    PublishesWhenShownAndIsGoneWithItsObject<CheckPointLevelController>();
    PublishesWhenShownAndIsGoneWithItsObject<TransportLevelController>();
    PublishesWhenShownAndIsGoneWithItsObject<FreeModeController>();
    // Each kind has its own: a farming level shown leaves the checkpoint slot empty.
    test::GameplayFixture f;
    f.world.CreateObject("farm")->AddComponent<LevelController>();
    EXPECT_NE(LevelController::instance, nullptr);
    EXPECT_EQ(CheckPointLevelController::instance, nullptr);
}

TEST(LevelDefinitions, AFarmingLevelDrawsItsBonusAnewOnEveryStart) {
    std::set<int> bonuses;
    // A new world per seed makes the draws differ yet repeat from run to run. The way point is
    // added before the frame, because the start step that draws the bonus runs in it.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        auto store = Store::InMemory();
        Prefs::Use(store.get());
        World world(seed);
        GameObject* lvl = world.CreateObject("storyModeLevels.0");
        auto* d = lvl->AddComponent<LevelController>();
        d->wayPoints.push_back(world.CreateObject("wayPoints.0", lvl));
        world.Frame(1.0 / 60);
        EXPECT_GE(d->timeReward, 50);
        EXPECT_LE(d->timeReward, 99);
        bonuses.insert(d->timeReward);
        // The store dies at the end of this pass, so Prefs must let go of it first.
        Prefs::Use(nullptr);
    }
    // Twelve draws from 50 to 99 may collide, so a handful of distinct values is enough to rule
    // out a fixed bonus.
    EXPECT_GT(bonuses.size(), 3u);
}

}  // namespace
}  // namespace furrow
