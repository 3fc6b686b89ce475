/*
 * Checks free-mode field work: a tool pays coins and counts cells on its own farm, refuses the
 * other farm's, and a finished farm grows back. FreeScene builds both farms and their tools around
 * one FreeModeController, whose cell lists and counters the tests read. Touch calls the tool's
 * handler directly, so payment and counting show at once, while the regrowth needs Run. Coins go
 * to the "Cash" preference in the scene's own in-memory store, so every scene starts from a
 * balance of zero.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/farming/CropField.h"
#include "game/farming/FreeModeCropsCollision.h"
#include "game/gameplay/FreeModeController.h"
#include "tests/scenes/farming/FieldScene.h"

namespace furrow {
namespace {
using namespace furrow::test;

/// Free mode in small: farm 1 (grass, cells are cut away) and farm 2 (soil, ploughed), each one
/// field of `cells` cells, and one tool for each.
struct FreeScene : FarmFixture {
    FreeModeController* fmc = nullptr;
    FreeModeCropsCollision* cutter = nullptr;  // farm 1
    FreeModeCropsCollision* plough = nullptr;  // farm 2
    Text* coins = nullptr;

    explicit FreeScene(int cells) : FarmFixture("freemode") {
        GameObject* area = world.CreateObject("FreeMode");
        fmc = area->AddComponent<FreeModeController>();
        for (int farm = 1; farm <= 2; ++farm) {
            FieldData f;
            f.cellsX = cells;
            f.cellsZ = 1;
            f.farm = farm;
            f.center = {0, 0, 30.0f * float(farm)};
            // Job, list and starting look all follow the farm number: farm 1 fills crops1 with
            // cells on look 1, farm 2 fills crops2 with cells on look 0.
            BuildField(
                world, area, farm - 1, f,
                farm == 1 ? machineType::grassCutterFreeMode : machineType::landHorschFreeMode,
                farm == 1 ? "crops1" : "crops2", farm == 1 ? fmc->crops1 : fmc->crops2,
                farm == 1 ? 1 : 0);
        }
        cutter = Machine(machineType::grassCutterFreeMode, {-20, 0, 0}, "machines.0")
                     .work->GetComponent<FreeModeCropsCollision>();
        plough = Machine(machineType::landHorschFreeMode, {20, 0, 0}, "machines.1")
                     .work->GetComponent<FreeModeCropsCollision>();
        gc->coinsFx = Hidden("coinsFx");
        gc->coinsTextObj = world.CreateObject("coinsTextObj");
        coins = world.CreateObject("coinsText", gc->coinsTextObj)->AddComponent<Text>();
        Run(0.1f);
    }
    static void Touch(FreeModeCropsCollision* tool, GameObject* cell) {
        tool->OnTriggerEnter(*cell->GetComponent<BoxCollider>());
    }
    int Cash() const { return Prefs::GetInt("Cash"); }
    // Ploughing leaves the cell standing and switches its collider off, so the collider tells a
    // worked cell from a fresh one; a cut cell is hidden instead.
    static bool Ploughed(GameObject* cell) { return !cell->GetComponent<BoxCollider>()->enabled(); }
};

TEST(FreeModeCropsCollision, AToolWorksAndPaysForTheCellsOfItsOwnFarmOnly) {
    struct Case {
        bool plough;
        int cellFarm;
        bool works;
    };
    const Case cases[] = {{false, 1, true}, {true, 2, true}, {false, 2, false}, {true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plough ? "plough" : "cutter") + " on farm " +
                     std::to_string(c.cellFarm));
        FreeScene s(4);
        GameObject* cell = (c.cellFarm == 1 ? s.fmc->crops1 : s.fmc->crops2)[1];
        const auto ground = cell->child(0)->GetComponent<MeshRenderer>()->sharedMaterial();
        s.Touch(c.plough ? s.plough : s.cutter, cell);
        // The balance started at zero, so it equals the payment for this one contact.
        const int paid = s.Cash();
        EXPECT_EQ(paid > 0, c.works);
        if (c.works) {
            EXPECT_GE(paid, FreeModeCropsCollision::kMinCoins);
            EXPECT_LE(paid, FreeModeCropsCollision::kMaxCoins);
            EXPECT_EQ(s.coins->text(), std::to_string(paid));
            EXPECT_TRUE(s.gc->coinsFx->activeSelf());
            EXPECT_EQ(s.gc->coinsFx->transform().position(), cell->transform().position());
        }
        EXPECT_EQ(CropField::Of(*cell)->worked(), c.works ? 1 : 0);
        // Summed over both farms, so a refused contact must leave both counters at zero, not just
        // the one of the cell's farm.
        EXPECT_EQ(s.fmc->totalCropsCut1 + s.fmc->totalCropsCut2, c.works ? 1 : 0);
        if (c.cellFarm == 1) {
            EXPECT_EQ(cell->activeSelf(), !c.works);
        } else {
            EXPECT_TRUE(cell->activeSelf());
            EXPECT_EQ(FreeScene::Ploughed(cell), c.works);
            EXPECT_EQ(cell->child(0)->GetComponent<MeshRenderer>()->sharedMaterial() == ground,
                      !c.works);
        }
    }
}

TEST(FreeModeCropsCollision, EveryCellPaysTwoToFiveCoinsAndTheBalanceNeverWraps) {
    FreeScene s(40);
    int before = 0;
    for (GameObject* cell : s.fmc->crops1) {
        s.Touch(s.cutter, cell);
        const int paid = s.Cash() - before;
        EXPECT_GE(paid, 2);
        EXPECT_LE(paid, 5);
        before = s.Cash();
    }
    // 40 cells at 2 to 5 coins each give 80 to 200.
    EXPECT_GE(s.Cash(), 80);
    EXPECT_LE(s.Cash(), 200);

    // From one below the limit, even the smallest payment of 2 would pass INT_MAX, where signed
    // addition is undefined; the balance has to stop at the limit.
    Prefs::SetInt("Cash", INT_MAX - 1);
    s.Touch(s.plough, s.fmc->crops2[0]);
    EXPECT_EQ(s.Cash(), INT_MAX);
    EXPECT_EQ(s.coins->text(), std::to_string(INT_MAX));
}

TEST(FreeModeCropsCollision, AFinishedFarmGrowsBackTenSecondsLater) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "farm 2" : "farm 1");
        FreeScene s(4);
        FreeModeCropsCollision* tool = second ? s.plough : s.cutter;
        std::vector<GameObject*>& cells = second ? s.fmc->crops2 : s.fmc->crops1;
        for (GameObject* cell : cells) s.Touch(tool, cell);
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 4);
        EXPECT_EQ(s.world.FindAny(second ? "fields.1" : "fields.0")->GetComponent<Text>()->text(),
                  "4/4");

        // A contact while the farm is complete pays and changes nothing else.
        const int cash = s.Cash();
        // Calling the handler directly reaches the cell although by now farm 1's are hidden and
        // farm 2's have their colliders off.
        s.Touch(tool, cells[0]);
        EXPECT_GT(s.Cash(), cash);
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 4);

        // 490 frames reach 9.8 s of the 10 s wait. The 30 s run at time scale 0 adds no game time,
        // so the farm must still be complete, and the last 0.3 s brings the total to 10.1 s.
        s.Run(9.8f);
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 4);
        s.world.clock().SetTimeScale(0);
        s.Run(30);
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 4) << "paused";
        s.world.clock().SetTimeScale(1);
        s.Run(0.3f);
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 0);
        for (GameObject* cell : cells) {
            EXPECT_TRUE(cell->activeSelf());
            EXPECT_FALSE(FreeScene::Ploughed(cell));
        }
        // Ploughing replaced the ground material, so regrowth has to put the unfarmed one back;
        // the cut farm has no such check.
        if (second) {
            EXPECT_EQ(cells[0]->child(0)->GetComponent<MeshRenderer>()->sharedMaterial(),
                      s.plough->unFarmedLandMat);
        }
        EXPECT_EQ(s.world.FindAny(second ? "fields.1" : "fields.0")->GetComponent<Text>()->text(),
                  "0/4");
        // And it can be farmed again.
        s.Touch(tool, cells[2]);
        // A count of 1, not 5, shows that the counter restarted along with the cells.
        EXPECT_EQ(second ? s.fmc->totalCropsCut2 : s.fmc->totalCropsCut1, 1);
    }
}

}  // namespace
}  // namespace furrow
