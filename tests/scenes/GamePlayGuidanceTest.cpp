// What shows a first-time player the way: the arrow after a hitch, the minimap's fields and
// places, and the control hints of the first levels.
#include <gtest/gtest.h>

#include "game/farming/AttachEquipment.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MinimapGuide.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/input/DrivingInput.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/ui/Text.h"
#include "scenes/models/FarmPalette.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;
using Shape = MinimapMark::Shape;

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

void SkipIntro(GamePlayFixture& game) {
    game.Run(0.2);
    game.PressAnyKey();
    game.Run(0.2);
}

/// Drives the tractor into the level's first tool and waits until control is back.
void HitchFirstTool(GamePlayFixture& game) {
    GameObject* tractor = game.gc().tractor();
    GameObject* tool = game.world->Find("machines.0");
    ASSERT_NE(tool, nullptr);
    const Vec3 stand = tool->FindChild("tractorPosition")->transform().position();
    tractor->transform().SetPose(stand + tool->transform().forward() * 5.0f,
                                 tool->transform().rotation());
    DrivingInput::Player().Set(-0.4f, 0, 0);
    auto* hitch = tractor->GetComponent<AttachEquipment>();
    for (int i = 0; i < 300 && !hitch->isAttached; ++i) game.Run(1.0 / 60);
    DrivingInput::Player().Set(0, 0, 0);
    ASSERT_TRUE(hitch->isAttached);
    game.Run(3.3);
}

std::vector<MinimapMark> Marks(GamePlayFixture& game, Shape shape) {
    std::vector<MinimapMark> out;
    for (const MinimapMark& m : game.world->Find("minimap")->GetComponent<MinimapMarks>()->marks())
        if (m.shape == shape) out.push_back(m);
    return out;
}

const MinimapMark* MarkAt(const std::vector<MinimapMark>& marks, const Vec3& at) {
    for (const MinimapMark& m : marks)
        if (Distance(m.position, at) < 0.01f) return &m;
    return nullptr;
}

TEST(GamePlayGuidance, AfterTheHitchTheArrowPointsAtTheNearestUnworkedCell) {
    Log::SetQuiet(true);
    GamePlayFixture game("farming", 0);
    SkipIntro(game);
    GameController& gc = game.gc();
    EXPECT_FALSE(Shown(gc.arrowDir)) << "no arrow before the hitch";
    HitchFirstTool(game);
    ASSERT_TRUE(Shown(gc.arrowDir));
    auto* arrow = gc.arrowDir->GetComponent<ArrowDir>();
    ASSERT_NE(arrow->target, nullptr);
    EXPECT_EQ(arrow->target->layer(), keys::kCropLayer);

    // The nearest cell, by ground distance from the tractor.
    const Vec3 at = gc.tractor()->transform().position();
    auto ground = [&](GameObject* c) {
        Vec3 d = c->transform().position() - at;
        return Vec3{d.x, 0, d.z}.Length();
    };
    GameObject* nearest = nullptr;
    for (GameObject* cell : LevelController::instance->crops)
        if (!nearest || ground(cell) < ground(nearest)) nearest = cell;
    EXPECT_EQ(arrow->target, nearest);

    // Once that cell is worked the arrow moves on to the next nearest.
    nearest->SetActive(false);
    game.Run(0.1);
    EXPECT_NE(arrow->target, nearest);
    EXPECT_EQ(arrow->target->layer(), keys::kCropLayer);

    // Hidden at work (as a cell contact does), it comes back once the tractor is far from it.
    gc.tractor()->transform().SetPosition(arrow->target->transform().position() + Vec3{0, 0.5f, 0});
    game.Run(0.1);
    gc.arrowDir->SetActive(false);
    game.Run(0.1);
    EXPECT_FALSE(Shown(gc.arrowDir)) << "at work in the field";
    gc.tractor()->transform().SetPosition(arrow->target->transform().position() +
                                          Vec3{0, 0.5f, 40});
    game.Run(0.2);
    EXPECT_TRUE(Shown(gc.arrowDir));
}

TEST(GamePlayGuidance, TheMinimapMarksEveryCellWorkedOrNotAndTheFieldGate) {
    Log::SetQuiet(true);
    GamePlayFixture game("farming", 0);
    SkipIntro(game);
    auto* guide = game.world->Find("minimap")->GetComponent<MinimapGuide>();
    ASSERT_NE(guide, nullptr);
    const std::vector<GameObject*>& cells = LevelController::instance->crops;
    std::vector<MinimapMark> squares = Marks(game, Shape::Square);
    ASSERT_EQ(squares.size(), cells.size());
    for (const MinimapMark& m : squares) EXPECT_EQ(m.color, guide->unworkedColor);

    cells[3]->SetActive(false);  // cut away
    game.Run(0.05);
    squares = Marks(game, Shape::Square);
    ASSERT_EQ(squares.size(), cells.size());
    const MinimapMark* cut = MarkAt(squares, cells[3]->transform().position());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->color, guide->workedColor);
    EXPECT_EQ(MarkAt(squares, cells[4]->transform().position())->color, guide->unworkedColor);
    EXPECT_NE(guide->workedColor, guide->unworkedColor);

    const std::vector<MinimapMark> bars = Marks(game, Shape::Bar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_LT(Distance(bars[0].position,
                       LevelController::instance->wayPoints.back()->transform().position()),
              0.01f);
    EXPECT_TRUE(bars[0].pinToRim);
    EXPECT_TRUE(Marks(game, Shape::Dot).empty()) << "level 1 has no station";

    // What moves is not in the map's picture but a footprint over it, where it is now, turned
    // with it, in its paint; a machine put away has none.
    GameObject* tractor = game.gc().tractor();
    GameObject* tool = game.world->Find("machines.0");
    ASSERT_NE(tool, nullptr);
    tractor->transform().SetPose({5, 0, 7}, Quat::Euler(0, 30, 0));
    game.Run(0.05);
    std::vector<MinimapMark> feet = Marks(game, Shape::Footprint);
    const MinimapMark* t = MarkAt(feet, tractor->transform().position());
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->length, t->size) << "longer than wide";
    EXPECT_NEAR(t->yawDeg, tractor->transform().eulerAngles().y, 0.01f);
    EXPECT_NEAR(t->yawDeg, 30, 2.0f);
    EXPECT_EQ(t->color, FarmPalette::Get().paintYellow) << "the tractor's map marker";
    ASSERT_NE(MarkAt(feet, tool->transform().position()), nullptr);
    tool->SetActive(false);
    game.Run(0.05);
    EXPECT_EQ(MarkAt(Marks(game, Shape::Footprint), tool->transform().position()), nullptr);
}

TEST(GamePlayGuidance, TheMinimapShowsTheStationOrPickupUntilItIsDone) {
    Log::SetQuiet(true);
    {
        GamePlayFixture game("farming", 5);  // the seeder, filled at its station
        SkipIntro(game);
        GameObject* station = game.world->Find("stations.0");
        ASSERT_NE(station, nullptr);
        std::vector<MinimapMark> dots = Marks(game, Shape::Dot);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_LT(Distance(dots[0].position, station->transform().position()), 0.01f);
        EXPECT_TRUE(dots[0].pinToRim);
        station->SetActive(false);  // a used station switches itself off
        game.Run(0.05);
        EXPECT_TRUE(Marks(game, Shape::Dot).empty());
    }
    {
        GamePlayFixture game("transport", 0);
        SkipIntro(game);
        TransportLevelController* t = game.gc().tlc;
        std::vector<MinimapMark> dots = Marks(game, Shape::Dot);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_LT(Distance(dots[0].position, t->objectsToPickup->parent()->transform().position()),
                  0.01f);
        t->objectsToPickup->SetActive(false);  // loaded
        game.Run(0.05);
        EXPECT_TRUE(Marks(game, Shape::Dot).empty());
        EXPECT_TRUE(Marks(game, Shape::Square).empty()) << "no fields in transport";
    }
}

// The first farming, transport and free-mode levels show their controls once; later levels,
// other modes and every later start of the same level show none.
TEST(GamePlayGuidance, FirstLevelsShowTheirControlsOnceAndNeverAgain) {
    Log::SetQuiet(true);
    struct Case {
        const char* mode;
        int level;
        bool hints;
    };
    const Case cases[] = {
        {"farming", 0, true},  {"transport", 0, true},  {"freemode", 0, true},
        {"farming", 1, false}, {"transport", 3, false}, {"checkpoint", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level + 1));
        GamePlayFixture game(c.mode, c.level);
        GameObject* panel = game.world->Find("controlHints");
        ASSERT_NE(panel, nullptr);
        game.Run(0.2);
        if (std::string(c.mode) != "checkpoint" && std::string(c.mode) != "freemode") {
            EXPECT_FALSE(Shown(panel)) << "not during the intro flight";
            SkipIntro(game);
        }
        game.Run(0.2);
        EXPECT_EQ(Shown(panel), c.hints);
        if (!c.hints) {
            EXPECT_FALSE(Prefs::HasKey(keys::kControlHintsShown));
            continue;
        }
        const std::string text = game.world->Find("controlHintsText")->GetComponent<Text>()->text();
        for (const char* part :
             {"drive", "glowing", "Lift off the throttle to turn tight", "RESET"})
            EXPECT_NE(text.find(part), std::string::npos) << part;
        game.Run(16);
        EXPECT_FALSE(Shown(panel)) << "goes by itself";

        // Restart the same level: the stored key keeps them away.
        game.world->scenes().LoadScene("GamePlay");
        game.Run(0.2);
        SkipIntro(game);
        game.Run(0.2);
        EXPECT_FALSE(Shown(game.world->Find("controlHints")));
    }
    // Each mode has its own bit, so seeing one mode's hints leaves the others to come.
    GamePlayFixture game("farming", 0);
    Prefs::SetInt(keys::kControlHintsShown, 2);  // transport seen
    SkipIntro(game);
    game.Run(0.2);
    EXPECT_TRUE(Shown(game.world->Find("controlHints")));
    EXPECT_EQ(Prefs::GetInt(keys::kControlHintsShown), 3);
}

}  // namespace
}  // namespace furrow
