/*
 * Exercises CropsCollision contact by contact: what a machine does to a cell, how cells are
 * counted into the progress bar, and what follows when the last one is worked. Touch hands a
 * cell's collider straight to OnTriggerEnter, so a contact takes effect without driving or a
 * physics step, while delayed effects need Run to advance game time. Table rows each get a new
 * FieldScene, because counts, materials and hidden cells carry over from one contact to the next.
 */
#include <gtest/gtest.h>

#include "game/farming/CropField.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/MachineVisuals.h"
#include "tests/scenes/farming/FieldScene.h"

namespace furrow {
namespace {
using namespace furrow::test;

// Takes null as not shown, and reads the object's own flag, so a hidden parent does not change the
// answer.
bool SelfShown(GameObject* o) { return o && o->activeSelf(); }

TEST(CropsCollision, EachKindWorksACellItsOwnWayAndOnlyOnceFilled) {
    // Expected fate of the cell: Hidden is switched off as a whole, Kept is counted but still
    // standing right after the contact, Untouched is neither changed nor counted.
    enum What { Hidden, Ploughed, Sown, Watered, Treated, Sprayed, Harvested, Kept, Untouched };
    struct Case {
        machineType kind;
        bool filled;
        What cell;
        int counted;
    };
    const Case cases[] = {
        {machineType::grassCutter, false, Hidden, 1},
        {machineType::grassLiner, false, Hidden, 1},
        {machineType::haymaker, false, Hidden, 1},
        {machineType::grassPicker, false, Kept, 1},
        {machineType::landHorsch, false, Ploughed, 1},
        {machineType::ruchAxis, false, Untouched, 0},
        {machineType::ruchAxis, true, Sown, 1},
        {machineType::waterTanker, false, Untouched, 0},
        {machineType::waterTanker, true, Watered, 1},
        {machineType::pesticideSeeds, false, Untouched, 0},
        {machineType::pesticideSeeds, true, Treated, 1},
        {machineType::sprayingTanker, false, Untouched, 0},
        {machineType::sprayingTanker, true, Sprayed, 1},
        {machineType::harvester, false, Harvested, 1},
        {machineType::trolly, false, Untouched, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MachineKindName(c.kind)) + (c.filled ? " filled" : ""));
        // For the trolley the scene is built with a grass cutter's field, and then machine and cc
        // are replaced. Touch goes through cc, so the contact reaches the component added to the
        // trolley.
        FieldScene s(c.kind == machineType::trolly ? machineType::grassCutter : c.kind, 4);
        if (c.kind == machineType::trolly) {
            s.machine = s.Machine(machineType::trolly, {8, 0, -20}, "trolly");
            s.cc = s.machine.root->FindChild("work")->AddComponent<CropsCollision>();
        }
        // All four flags move together, so a row tests filled against empty without saying which
        // load the machine needs.
        s.cc->isFilledWithSeeds = s.cc->isFilldedWithWater = s.cc->isFilldedWithPesticidesSeeds =
            s.cc->isFilldedWithSprayingChemicals = c.filled;
        const auto fresh = s.Ground(0);
        GameObject* cell = s.Cell(0);
        const FieldLooks looks = FieldLooksOf(s.world);
        s.Touch(0);

        EXPECT_EQ(s.level->totalCropsCut, c.counted);
        EXPECT_EQ(CropField::Of(*cell)->worked(), c.counted);
        EXPECT_EQ(SelfShown(&s.gc->progressSlider->gameObject()), c.counted > 0);
        EXPECT_EQ(cell->activeSelf(), c.cell != Hidden);
        // A worked cell that stays visible loses its collider. A hidden cell keeps its own enabled
        // because the whole object is off, and the picker's pile is not changed at the contact.
        const bool colliderOff = c.cell != Hidden && c.cell != Kept && c.cell != Untouched;
        EXPECT_EQ(cell->GetComponent<BoxCollider>()->enabled(), !colliderOff);
        std::shared_ptr<Material> ground = fresh;
        if (c.cell == Ploughed) ground = looks.farmedMat;
        if (c.cell == Sown) ground = looks.ruchAxisFarmedMat;
        if (c.cell == Watered) ground = looks.wateredLand;
        if (c.cell == Treated) ground = looks.pesticideSeeds;
        if (c.cell == Sprayed) ground = looks.sparyedLand;
        if (c.cell == Harvested) ground = looks.harvestedMat;
        EXPECT_EQ(s.Ground(0)->name(), ground->name());
        // Watering starts on look 2 and brings child 1 up; the other fields start with child 1 on.
        // Spraying and harvesting swap it for child 2. A hidden cell still has child 1 on, as only
        // the parent was switched off.
        EXPECT_EQ(cell->child(1)->activeSelf(), c.kind == machineType::waterTanker
                                                    ? c.cell == Watered
                                                    : c.cell != Sprayed && c.cell != Harvested);
        if (c.cell == Sprayed || c.cell == Harvested) {
            EXPECT_TRUE(cell->child(2)->activeSelf());
        }
        if (c.cell == Treated) {
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(cell->child(1)->child(i)->GetComponent<MeshRenderer>()->mesh(),
                          s.cc->pesticideSeedFarmed);
        }
        const bool indicates = c.counted && (c.kind == machineType::ruchAxis ||
                                             c.kind == machineType::pesticideSeeds ||
                                             c.kind == machineType::sprayingTanker);
        EXPECT_EQ(SelfShown(s.cc->seedSprite), indicates);
        // An unfilled machine still shows it is at work.
        if (s.cc->particleFx) {
            EXPECT_TRUE(s.cc->particleFx->activeSelf());
        }
        EXPECT_EQ(s.machine.root->GetComponent<Animator>()->currentState(), "Working");
    }
}

// The unfilled contact must not mark the cell as worked, or the second contact with the same cell
// could not count it. One of 4 cells then gives 25%.
TEST(CropsCollision, AnUnfilledPassLeavesTheCellForTheFilledMachineToCountLater) {
    FieldScene s(machineType::waterTanker, 4);
    s.Touch(2);
    EXPECT_EQ(s.level->totalCropsCut, 0);
    s.cc->isFilldedWithWater = true;
    s.Touch(2);
    EXPECT_EQ(s.level->totalCropsCut, 1);
    EXPECT_EQ(s.ProgressLabel(), "25%");
}

TEST(CropsCollision, ProgressIsTheWholePercentWithTheFractionDropped) {
    struct Case {
        int total, worked;
        const char* label;
    };
    // 29 of 30 is 96.67 and must read 96%, so rounding to nearest would fail; 2 of 3 is 66.67 and
    // reads 66%.
    const Case cases[] = {
        {100, 37, "37%"}, {30, 1, "3%"}, {30, 29, "96%"}, {7, 1, "14%"}, {3, 2, "66%"}};
    for (const Case& c : cases) {
        FieldScene s(machineType::landHorsch, c.total);
        for (int i = 0; i < c.worked; ++i) s.Touch(i);
        EXPECT_EQ(s.ProgressLabel(), c.label) << c.total << " cells, " << c.worked << " worked";
        EXPECT_EQ(s.gc->progressSlider->value(), float(std::atoi(c.label)));
    }
}

TEST(CropsCollision, OtherLayersAreIgnoredAndEveryCellContactHidesTheArrow) {
    FieldScene s(machineType::ruchAxis, 4);
    s.gc->arrowDir->SetActive(true);
    s.cc->OnTriggerEnter(*s.tractor->GetComponent<BoxCollider>());
    EXPECT_TRUE(s.gc->arrowDir->activeSelf());
    s.Touch(0);  // unfilled: nothing changes on the cell, but the arrow goes
    EXPECT_FALSE(s.gc->arrowDir->activeSelf());
}

TEST(CropsCollision, TheLastCellStopsTheTractorAndOpensTheResultScreenThreeSecondsLater) {
    FieldScene s(machineType::grassCutter, 3);
    for (int i = 0; i < 3; ++i) s.Touch(i);
    EXPECT_EQ(s.ProgressLabel(), "100%");
    EXPECT_EQ(s.machine.root->GetComponent<Animator>()->currentState(), "CloseMachine");
    EXPECT_FALSE(s.cc->particleFx->activeSelf());
    EXPECT_FALSE(s.tractor->GetComponent<VehicleController>()->engineRunning);
    EXPECT_EQ(s.Constraints(s.tractor), RigidbodyConstraints::FreezeAll);
    s.Run(2.9f);
    EXPECT_FALSE(s.gc->gameCompleteScreen->activeSelf());
    s.Run(0.2f);
    EXPECT_TRUE(s.gc->gameCompleteScreen->activeSelf());

    // One more layer-10 contact changes nothing but runs the completion once more.
    s.Cell(0)->SetActive(true);
    s.Touch(0);
    EXPECT_EQ(s.level->totalCropsCut, 3);
    // The first LevelComplete has fired by 3.1 s, so the one entry left pending comes from the
    // extra contact.
    EXPECT_EQ(s.world.PendingInvokes(), std::vector<std::string>{"LevelComplete"});
}

TEST(CropsCollision, AFieldFinishedInTheLastSecondsIsWonNotFailed) {
    FieldScene s(machineType::grassCutter, 3);
    s.gc->gameFailScreen = s.world.CreateObject("gameFailScreen");
    s.gc->gameFailScreen->SetActive(false);
    s.gc->levelTimer = 1;  // less than the 3 s before the result screen
    for (int i = 0; i < 3; ++i) s.Touch(i);
    s.Run(4);
    EXPECT_TRUE(s.gc->gameCompleteScreen->activeSelf());
    EXPECT_FALSE(s.gc->gameFailScreen->activeSelf());
    // Four seconds would have drained the 1 s left on the clock; a value above 0.9 shows it
    // stopped with the last cell.
    EXPECT_GT(s.gc->levelTimer, 0.9f);
}

// Swaths come with cells 10 and 20, giving swaths.0 and swaths.1, and tempCount holds the 5 cells
// since the last one: 25 - 20.
TEST(CropsCollision, LinerDropsASwathEveryTenthCellAndHaymakerARowPerCell) {
    FieldScene liner(machineType::grassLiner, 25);
    for (int i = 0; i < 25; ++i) liner.Touch(i);
    EXPECT_NE(liner.world.Find("swaths.1"), nullptr);
    EXPECT_EQ(liner.world.Find("swaths.2"), nullptr);
    EXPECT_EQ(liner.cc->tempCount, 5);

    FieldScene hay(machineType::haymaker, 3);
    for (int i = 0; i < 3; ++i) hay.Touch(i);
    GameObject* row = hay.world.Find("hayRows.2");
    ASSERT_NE(row, nullptr);
    hay.Run(1.1f);
    EXPECT_NEAR(row->transform().position().y, -0.2f, 1e-4f);
}

TEST(CropsCollision, HarvesterCallsForUnloadingOnTheCellAfterFiftyAndNinetyFivePercent) {
    struct Case {
        int total;
        std::vector<int> callsAt;  // the cell number (1-based) whose contact makes the call
    };
    // The call comes on the contact after the bar shows exactly 50 or 95. For 40 cells, 20 make
    // 50% and 38 make 95%, so cells 21 and 39 call. For 30 cells the bar goes from 93% (28 cells)
    // to 96% (29 cells) and never shows 95, so only cell 16 calls.
    const Case cases[] = {{40, {21, 39}}, {100, {51, 96}}, {30, {16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " cells");
        FieldScene s(machineType::harvester, c.total);
        s.cc->loadingPoint = s.Hidden("loadingPoint");
        s.world.CreateObject("marker", s.cc->loadingPoint)->SetActive(false);
        std::vector<int> calls;
        for (int i = 0; i < c.total; ++i) {
            const int objective = s.level->currentObjective;
            s.Touch(i);
            if (s.level->currentObjective != objective) {
                calls.push_back(i + 1);
                EXPECT_TRUE(s.cc->isHalfFilledHarvester);
                EXPECT_TRUE(s.cc->loadingPoint->activeSelf());
                EXPECT_TRUE(s.cc->loadingPoint->child(0)->activeSelf());
                // Full: the next cells are ignored until the unloading clears the flag.
                const int cut = s.level->totalCropsCut;
                // This contact is dropped, so the same cell is touched again, and counted, by the
                // next turn of the loop once the flag is cleared.
                if (i + 1 < c.total) s.Touch(i + 1);
                EXPECT_EQ(s.level->totalCropsCut, cut);
                s.cc->isHalfFilledHarvester = false;
            }
        }
        EXPECT_EQ(calls, c.callsAt);
    }
}

}  // namespace
}  // namespace furrow
