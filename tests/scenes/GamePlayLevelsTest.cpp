#include <gtest/gtest.h>

#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/GamePlayLevels.h"

namespace furrow {
namespace {

/// `data` with the record every timed level shares: a start at (4, 0, 7) facing +X, `seconds`,
/// 300 coins for the level and 40 for the time.
template <class Data>
Data WithRecord(Data data, float seconds) {
    data.startPos = {{4, 0, 7}, Quat::Euler(0, 90, 0)};
    data.levelTime = seconds;
    data.levelReward = 300;
    data.timeReward = 40;
    return data;
}

/// The definition on a built `level`, checked for what the record gives every mode: its start is
/// the level's "startPos" child at the record's pose, its rewards are the record's.
template <class Definition>
const Definition* Built(GameObject* level, const std::string& name) {
    EXPECT_EQ(level->name(), name);
    EXPECT_FALSE(level->activeSelf()) << "hidden until set-up shows it";
    const auto* def = level->GetComponent<Definition>();
    if (!def || !def->startPos) {
        ADD_FAILURE() << name << ": no definition or no start";
        return nullptr;
    }
    EXPECT_EQ(def->startPos->parent(), level);
    EXPECT_EQ(def->startPos->name(), "startPos");
    EXPECT_NEAR(Distance(def->startPos->transform().position(), Vec3(4, 0, 7)), 0, 1e-4f);
    EXPECT_NEAR((def->startPos->transform().rotation() * Vec3::Forward()).x, 1, 1e-4f);
    EXPECT_EQ(def->levelReward, 300);
    EXPECT_EQ(def->timeReward, 40);
    return def;
}

// Each timed mode's builder copies the start, time and rewards through one helper; the time takes
// the definition's own type there: whole seconds in checkpoint and transport levels, a float that
// keeps its fraction in farming levels.
TEST(GamePlayLevels, EachTimedLevelTakesStartTimeAndRewardsFromItsRecord) {
    World world(1);
    CheckpointLevelData checkpoint = WithRecord(CheckpointLevelData{}, 90);
    checkpoint.checkPoints.resize(1);
    checkpoint.checkPoints[0].isFinishPoint = true;
    if (auto* d = Built<CheckPointLevelController>(BuildCheckpointLevel(world, 2, checkpoint),
                                                   "checkPointLevels.2")) {
        EXPECT_EQ(d->levelTime, 90);
    }
    if (auto* d = Built<TransportLevelController>(
            BuildTransportLevel(world, 0, WithRecord(TransportLevelData{}, 75)),
            "transportModeLevels.0")) {
        EXPECT_EQ(d->levelTime, 75);
    }
    if (auto* d = Built<LevelController>(
            BuildFarmingLevel(world, 1, WithRecord(FarmingLevelData{}, 90.5f)),
            "storyModeLevels.1")) {
        EXPECT_FLOAT_EQ(d->levelTime, 90.5f);
    }
}

}  // namespace
}  // namespace furrow
