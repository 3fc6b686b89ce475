#include <gtest/gtest.h>

#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/GamePlayLevels.h"

namespace furrow {
namespace {

TimedLevelData Timed(float seconds) {
    TimedLevelData d;
    d.startPos = {{4, 0, 7}, Quat::Euler(0, 90, 0)};
    d.levelTime = seconds;
    d.levelReward = 300;
    d.timeReward = 40;
    return d;
}

/// The shared record as the definition of the built level holds it: its start is the level's
/// "startPos" child, placed at the record's pose.
template <class Definition>
void ExpectStartAndRewards(GameObject* level, const std::string& name, const Definition* def) {
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(level->name(), name);
    EXPECT_FALSE(level->activeSelf()) << "hidden until set-up shows it";
    ASSERT_NE(def->startPos, nullptr);
    EXPECT_EQ(def->startPos->parent(), level);
    EXPECT_EQ(def->startPos->name(), "startPos");
    EXPECT_NEAR(Distance(def->startPos->transform().position(), Vec3(4, 0, 7)), 0, 1e-4f);
    const Vec3 facing = def->startPos->transform().rotation() * Vec3::Forward();
    EXPECT_NEAR(facing.x, 1, 1e-4f);
    EXPECT_EQ(def->levelReward, 300);
}

// Each timed mode's builder copies the start, time and rewards through one helper; the time takes
// the definition's own type there: whole seconds in checkpoint and transport levels, a float that
// keeps its fraction in farming levels.
TEST(GamePlayLevels, EachTimedLevelTakesStartTimeAndRewardsFromItsRecord) {
    World world(1);

    CheckpointLevelData checkpoint;
    static_cast<TimedLevelData&>(checkpoint) = Timed(90);
    checkpoint.checkPoints.push_back({});
    checkpoint.checkPoints.back().isFinishPoint = true;
    GameObject* c = BuildCheckpointLevel(world, 2, checkpoint);
    const auto* cd = c->GetComponent<CheckPointLevelController>();
    ExpectStartAndRewards(c, "checkPointLevels.2", cd);
    EXPECT_EQ(cd->levelTime, 90);
    EXPECT_EQ(cd->timeReward, 40);

    TransportLevelData transport;
    static_cast<TimedLevelData&>(transport) = Timed(75);
    GameObject* t = BuildTransportLevel(world, 0, transport);
    const auto* td = t->GetComponent<TransportLevelController>();
    ExpectStartAndRewards(t, "transportModeLevels.0", td);
    EXPECT_EQ(td->levelTime, 75);
    EXPECT_EQ(td->timeReward, 40);

    FarmingLevelData farming;
    static_cast<TimedLevelData&>(farming) = Timed(90.5f);
    GameObject* f = BuildFarmingLevel(world, 1, farming);
    const auto* fd = f->GetComponent<LevelController>();
    ExpectStartAndRewards(f, "storyModeLevels.1", fd);
    EXPECT_FLOAT_EQ(fd->levelTime, 90.5f);
}

}  // namespace
}  // namespace furrow
