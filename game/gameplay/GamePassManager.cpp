/*
 * Pays out the completed level, saves which level opens next and animates the result figures.
 * OnEnable fixes totalReward from the live level definition, commits cash and unlock keys as one
 * group of saved values, and then starts three routines. Each routine moves its own running value
 * toward its limit through CountUp, one step a frame, and writes it to a label of the
 * GameController. The coin and time routines take their limits from the saved mode through Limits,
 * while the total routine uses totalReward and also brings up the buttons.
 */
#include "game/gameplay/GamePassManager.h"

#include <algorithm>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/packs/PackLevelKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

/// Level reward and time bonus of the running mode's definition; false for free mode.
bool Limits(const std::string& mode, int32_t& reward, int32_t& bonus) {
    // Both the saved mode and a live definition of that kind are needed. If either fails, the
    // result is false, reward and bonus stay untouched, and the calling routine ends without
    // counting.
    if (mode == keys::kFarming && LevelController::instance) {
        reward = LevelController::instance->levelReward;
        bonus = LevelController::instance->timeReward;
        return true;
    }
    if (mode == keys::kCheckpoint && CheckPointLevelController::instance) {
        reward = CheckPointLevelController::instance->levelReward;
        bonus = CheckPointLevelController::instance->timeReward;
        return true;
    }
    if (mode == keys::kTransport && TransportLevelController::instance) {
        reward = TransportLevelController::instance->levelReward;
        bonus = TransportLevelController::instance->timeReward;
        return true;
    }
    return false;
}

}  // namespace

void GamePassManager::OnEnable() {
    if (GameController::instance) GameController::instance->OnLevelWon();
    // The first live definition decides, whatever mode is saved. With none live, totalReward keeps
    // the value it had, which is 0 on a fresh component.
    if (LevelController* d = LevelController::instance)
        totalReward = d->timeReward + d->levelReward;
    else if (CheckPointLevelController* c = CheckPointLevelController::instance)
        totalReward = c->timeReward + c->levelReward;
    else if (TransportLevelController* t = TransportLevelController::instance)
        totalReward = t->timeReward + t->levelReward;
    {
        // The reward and the next level are one commit.
        Prefs::Group pass;
        // A full purse stays full rather than wrapping round to a debt.
        Prefs::SetInt(keys::kCash, keys::SaturatingAdd(Prefs::GetInt(keys::kCash), totalReward));
        const std::string mode = Prefs::GetString(keys::kSelectedMode);
        // Completing level 4 makes next 5. The unlock keys are built from this index, so it must
        // be read before anything changes the selected level.
        const int level = Prefs::GetInt(keys::kSelectedLevel), next = level + 1;
        // A shipped level opens the next by index as it always did; a pack level never sets a
        // shipped level's key (a later game may ship a level there). A pack level after this
        // one has a key of its own.
        if (PackLevelKeys::Unlocked(mode, level) == keys::LevelUnlocked(mode, level))
            Prefs::SetInt(keys::LevelUnlocked(mode, next), 1);
        // For a shipped next level both key functions agree and the write above has done the work.
        // When the last shipped level leads into a pack level the keys differ, and the pack's own
        // key is set here as well.
        const std::string packKey = PackLevelKeys::Unlocked(mode, next);
        if (packKey != keys::LevelUnlocked(mode, next)) Prefs::SetInt(packKey, 1);
    }
    // The routines start after the group has closed, so what they show is already saved and
    // totalReward is final.
    StartRoutine(CoinsScoreCounter(), "CoinsScoreCounter");
    StartRoutine(TimeRewardCounter(), "TimeRewardCounter");
    StartRoutine(TotalScoreCounter(), "TotalScoreCounter");
}

bool GamePassManager::CountUp(float& value, float limit, Text* label) {
    // A limit of 0 returns false at once. Past this line the limit lies above the value, so with
    // values that start at 0 the clamp below gets its bounds in the right order.
    if (value >= limit) return false;
    const GameController* gc = GameController::instance;
    const float speed = gc ? float(gc->counterScoreSpeed) : 0.0f;
    // The clamp stops the last step from overshooting: at 118 of 120, a speed of 300 and a frame
    // of 0.02 s would add 6, and the value becomes 120. That step still returns true, so the final
    // figure reaches the label, and the next call returns false.
    value = std::clamp(value + world().clock().deltaTime() * speed, 0.0f, limit);
    // The cast drops the fraction, so 57.9 is shown as 57.
    if (label) label->SetText(std::to_string(int64_t(value)));
    return true;
}

Routine GamePassManager::CoinsScoreCounter() {
    int32_t reward = 0, bonus = 0;
    // The limits are read once, before the first step, so a definition withdrawn during the count
    // does not change them.
    if (!Limits(Prefs::GetString(keys::kSelectedMode), reward, bonus)) co_return;
    Text* label = GameController::instance ? GameController::instance->coinsRewardTxt : nullptr;
    while (CountUp(startScoreCoins, float(reward), label)) co_await NextFrame{};
}

Routine GamePassManager::TimeRewardCounter() {
    int32_t reward = 0, bonus = 0;
    if (!Limits(Prefs::GetString(keys::kSelectedMode), reward, bonus)) co_return;
    Text* label = GameController::instance ? GameController::instance->timeRewardTxt : nullptr;
    while (CountUp(startScoreTime, float(bonus), label)) co_await NextFrame{};
}

Routine GamePassManager::TotalScoreCounter() {
    Text* label = GameController::instance ? GameController::instance->totalRewardTxt : nullptr;
    // A total of 0 ends the routine here, before the buttons are switched on, so the way off this
    // screen depends on a positive total.
    if (!CountUp(startScoreTotal, float(totalReward), label)) co_return;
    for (;;) {
        // Waiting first puts the buttons one frame after the first step of the count. They are
        // then set active again on each further frame until the total is reached.
        co_await NextFrame{};
        if (homeBtn) homeBtn->SetActive(true);
        if (restartBtn) restartBtn->SetActive(true);
        // Selected level 8 still offers Next and level 9 does not.
        if (nextBtn) nextBtn->SetActive(Prefs::GetInt(keys::kSelectedLevel) <= 8);
        if (!CountUp(startScoreTotal, float(totalReward), label)) co_return;
    }
}

}  // namespace furrow
