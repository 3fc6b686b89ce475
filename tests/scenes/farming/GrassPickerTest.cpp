/*
 * Follows the grass picker through its timed runs: a contact counts the pile at once, and over the
 * next seconds the pile is hidden, a bale is made and stacked, and the picker's trigger comes back
 * on. Run steps through that sequence so that checks fall just before and just after a change. The
 * order matters, because a new pile is taken only when the previous run has ended.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "tests/scenes/farming/FieldScene.h"

namespace furrow {
namespace {
using namespace furrow::test;

constexpr float kX = 0.77f;

TEST(GrassPicker, NinePilesBecomeNineBalesStackedInColumnsOfThree) {
    // Ten cells, so that nine bales fill the holder while the level is still unfinished.
    FieldScene s(machineType::grassPicker, 10);
    auto* trigger = s.machine.work->GetComponent<BoxCollider>();
    auto* animator = s.machine.root->GetComponent<Animator>();
    // The last line logged per run goes from 1 to 6 and starts again at 1 for the seventh bale.
    const std::vector<std::string> logLines = {"1", "2", "3", "4", "5", "6", "1", "2", "3"};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("bale " + std::to_string(n));
        Log::ClearHistory();
        s.Touch(n - 1);
        EXPECT_EQ(s.level->totalCropsCut, n) << "counted at the contact";
        // The change is due at 1 s: 48 frames reach 0.96 s, and 3 more reach 1.02 s.
        s.Run(0.96f);
        EXPECT_TRUE(s.Cell(n - 1)->activeSelf());
        EXPECT_TRUE(trigger->enabled());
        s.Run(0.06f);
        EXPECT_FALSE(s.Cell(n - 1)->activeSelf());
        EXPECT_FALSE(trigger->enabled());
        GameObject* bale = s.world.Find("bales." + std::to_string(n - 1));
        ASSERT_NE(bale, nullptr);
        EXPECT_EQ(bale->parent(), s.cc->containerforGrass);
        EXPECT_LT(
            Distance(bale->transform().position(), s.cc->objInstatiatePos->transform().position()),
            1e-4f);
        s.Run(2.0f);
        EXPECT_EQ(animator->currentState(), "HayPicker");
        // 1 s pick-up, 1 s (2 s for every third bale), 1.2 s on the holder.
        const float rest = n % 3 == 0 ? 4.2f : 3.2f;
        // An ordinary run takes 1 + 2 + 3.2 = 6.2 s from the contact and every third one 7.2 s;
        // the checks fall at 6.14 and 6.24 s, or 1 s later.
        s.Run(rest - 0.08f);
        EXPECT_FALSE(trigger->enabled());
        s.Run(0.1f);
        EXPECT_TRUE(trigger->enabled());
        EXPECT_EQ(s.cc->hayCounter, n);
        EXPECT_EQ(bale->parent(), s.cc->grassHolder);
        EXPECT_EQ(animator->currentState(), n == 9 ? "CloseMachine" : "OpenMachine");
        EXPECT_EQ(Log::History().back(), logLines[size_t(n - 1)]);
        if (n == 1) {
            const Vec3 pickUp = s.cc->containerforGrass->transform().TransformPoint({0, 0, -4.04f});
            EXPECT_LT(Distance(bale->transform().position(), pickUp), 1e-3f)
                << "rests at the pick-up";
        }
    }
    s.Run(1.1f);
    // Three columns along z, each listed from the top down: the first bale of a column ends
    // highest and later ones lie below it. The list has eight slots, so the ninth bale's place is
    // not compared.
    const Vec3 slots[] = {{kX, 4, -21.1f},  {kX, 2.5f, -21.1f},  {kX, 1.13f, -21.1f},
                          {kX, 4, -15.77f}, {kX, 2.5f, -15.77f}, {kX, 1.13f, -15.77f},
                          {kX, 4, -8.77f},  {kX, 2.5f, -8.77f}};
    for (size_t i = 0; i < 8; ++i) {
        const Vec3 at = s.cc->grassPickerObjects[i]->transform().localPosition();
        EXPECT_LT(Distance(at, slots[i]), 1e-3f) << "bale " << i + 1;
    }
    ASSERT_EQ(s.cc->grassPickerObjects.size(), 9u);

    // The tenth pile is counted and hidden, but its bale stays where it was made and the picker
    // takes no more.
    s.Touch(9);
    EXPECT_EQ(s.level->totalCropsCut, 10);
    s.Run(8);
    EXPECT_FALSE(s.Cell(9)->activeSelf());
    EXPECT_FALSE(trigger->enabled());
    EXPECT_EQ(s.cc->hayCounter, 9);
    EXPECT_EQ(s.cc->grassPickerObjects.size(), 9u);
    EXPECT_EQ(s.world.Find("bales.9")->parent(), s.cc->containerforGrass);
    EXPECT_TRUE(s.gc->gameCompleteScreen->activeSelf()) << "the tenth pile completes the level";
}

// Two piles met within the first second of a run: the run takes the first alone; the second
// stays standing and uncounted until the picker meets it again after the run.
TEST(GrassPicker, ARunTakesOnePileAndAPileMetMeanwhileWaitsForTheNext) {
    FieldScene s(machineType::grassPicker, 3);
    s.Touch(0);
    s.Run(0.5f);
    // The trigger is still on during the first second, so another pile can be met; the handler
    // itself has to refuse it.
    s.Touch(1);
    EXPECT_EQ(s.level->totalCropsCut, 1) << "the second pile is not counted during the run";
    s.Run(0.6f);
    EXPECT_FALSE(s.Cell(0)->activeSelf()) << "the run takes the pile that started it";
    EXPECT_TRUE(s.Cell(1)->activeSelf());
    s.Run(6);
    EXPECT_EQ(s.cc->hayCounter, 1);
    EXPECT_EQ(s.cc->grassPickerObjects.size(), 1u);
    EXPECT_EQ(s.world.Find("bales.1"), nullptr) << "one run, one bale";
    EXPECT_EQ(s.level->totalCropsCut, 1);
    EXPECT_TRUE(s.Cell(1)->activeSelf());

    s.Touch(1);
    EXPECT_EQ(s.level->totalCropsCut, 2);
    s.Run(6.5f);
    EXPECT_FALSE(s.Cell(1)->activeSelf());
    EXPECT_EQ(s.cc->hayCounter, 2);
}

}  // namespace
}  // namespace furrow
