/*
 * Drives trigger colliders through physics steps and checks who is told of an entry, in what order
 * and how often. The fixture keeps one shared list of hits, which the logs on both objects write
 * to; a test places the kinematic mover, steps the world and then reads the list by receiver name.
 * Handlers that hide or destroy the mover run in the middle of a step, so the tests also fix what
 * becomes of the pairs still waiting. The last test builds its own world, where a moving body
 * carries the trigger.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

/// A static trigger "Gate" at the origin and a kinematic box "Mover" (tag Player, layer 10)
/// that code moves in and out; both log what they are told.
class GateScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        gate = MakeBox(world, "Gate", {0, 0, 0}, {2, 2, 2}, true);
        gateLog = gate->AddComponent<TriggerLog>(&hits);
        mover = MakeBox(world, "Mover", kOutside, {1, 1, 1});
        mover->SetTag("Player");
        mover->SetLayer(10);
        BodyDef def;
        def.isKinematic = true;
        mover->AddComponent<RigidBody>(def);
        moverLog = mover->AddComponent<TriggerLog>(&hits);
        // One step with the two boxes ten units apart, so each test starts with an empty hit list
        // and with the pair known to be separate.
        Steps(world, 1);
    }
    void MoveTo(Vec3 p, int steps = 1) {
        mover->transform().SetPosition(p);
        Steps(world, steps);
    }
    // Counts by receiver, not by what entered: one meeting of gate and mover adds one under "Gate"
    // and one under "Mover".
    int Count(const std::string& self) const {
        int n = 0;
        for (const auto& h : hits) n += h.self == self ? 1 : 0;
        return n;
    }

    static constexpr Vec3 kOutside{10, 0, 0};
    static constexpr Vec3 kInside{0.5f, 0, 0};
    World world;
    std::vector<TriggerHit> hits;
    GameObject* gate = nullptr;
    GameObject* mover = nullptr;
    TriggerLog* gateLog = nullptr;
    TriggerLog* moverLog = nullptr;
};

TEST_F(GateScene, EnterIsReportedOnceWithTagAndLayerToBothSides) {
    MoveTo(kInside);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], (TriggerHit{"Gate", "Mover", "Player", 10})) << "trigger side first";
    EXPECT_EQ(hits[1], (TriggerHit{"Mover", "Gate", "Untagged", 0}));

    MoveTo({-0.5f, 0, 0}, 20);  // moving about inside
    EXPECT_EQ(Count("Gate"), 1) << "no new event while the overlap lasts";

    MoveTo(kOutside);
    MoveTo(kInside);
    EXPECT_EQ(Count("Gate"), 2) << "leaving and coming back is a new entry";
    EXPECT_EQ(Count("Mover"), 2);
}

TEST_F(GateScene, DisabledOrHiddenCollidersNeverReport) {
    auto* gateBox = gate->GetComponent<BoxCollider>();
    gateBox->SetEnabled(false);
    MoveTo(kInside, 5);
    EXPECT_TRUE(hits.empty()) << "a disabled trigger takes no part";

    gateBox->SetEnabled(true);
    Steps(world, 1);
    EXPECT_EQ(Count("Gate"), 1) << "enabled again while overlapping: a new entry";

    MoveTo(kOutside);
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    MoveTo(kInside, 5);
    EXPECT_EQ(Count("Gate"), 1) << "a disabled entering collider takes no part";
    // No step runs between this line and the move outside, and MoveTo sets the position before it
    // steps. The enabled collider is therefore never stepped while inside the gate, and the count
    // stays at 1.
    mover->GetComponent<BoxCollider>()->SetEnabled(true);

    MoveTo(kOutside);
    gate->SetActive(false);
    MoveTo(kInside, 5);
    EXPECT_EQ(Count("Gate"), 1) << "a hidden trigger takes no part";
}

TEST_F(GateScene, HandlerMayHideTheEnteringObjectAndLaterPairsOfItAreDropped) {
    // A second trigger that the mover enters in the same step; it has the higher id, so its
    // pair comes after the gate's, whose handler hides the mover.
    GameObject* gate2 = MakeBox(world, "Gate2", {0, 0, 0}, {2, 2, 2}, true);
    gate2->AddComponent<TriggerLog>(&hits);
    gateLog->onEnter = [](Collider& other) {
        other.gameObject().SetActive(false);
        other.gameObject().transform().SetPosition({50, 0, 0});
    };
    MoveTo(kInside);
    EXPECT_EQ(Count("Gate"), 1);
    EXPECT_EQ(Count("Mover"), 0) << "components of the now hidden object hear nothing";
    EXPECT_EQ(Count("Gate2"), 0) << "the mover was hidden before the second pair's turn";
    EXPECT_FALSE(mover->activeInHierarchy());

    Steps(world, 3);
    // Without this the gate would hide the mover again on re-entry, and neither "Mover" nor
    // "Gate2" would log anything. With it gone the mover hears of both gates at once, which gives
    // its count of 2 from a start of 0.
    gateLog->onEnter = nullptr;
    mover->SetActive(true);
    MoveTo(kInside);
    EXPECT_EQ(Count("Gate"), 2);
    EXPECT_EQ(Count("Gate2"), 1);
    EXPECT_EQ(Count("Mover"), 2);
}

TEST_F(GateScene, HandlerMayDestroyTheEnteringObject) {
    // MoveTo touches the mover before stepping, while it still exists. After that call the
    // fixture's mover and moverLog pointers dangle and must not be used, so the rest of the test
    // goes by name.
    gateLog->onEnter = [this](Collider& other) { world.Destroy(&other.gameObject()); };
    MoveTo(kInside);
    EXPECT_EQ(world.FindAny("Mover"), nullptr) << "gone at the end of the frame";
    Steps(world, 5);
    EXPECT_EQ(Count("Gate"), 1);
    // The gate's handler is still installed, so this box is destroyed on entry too; only the
    // gate's own log is read afterwards.
    MakeBox(world, "Second", kInside, {1, 1, 1})->AddComponent<RigidBody>();
    Steps(world, 1);
    EXPECT_EQ(Count("Gate"), 2) << "the world carries on";
}

TEST(Triggers, ToolTriggerOnABodyCountsEachCropCellOnceAndIgnoresItsOwnBody) {
    Log::SetQuiet(true);
    World world;
    std::vector<TriggerHit> hits;
    // A row of five static cells on layer 10.
    GameObject* field = world.CreateObject("Field");
    for (int i = 0; i < 5; ++i) {
        // The cells are triggers themselves but carry no TriggerLog, so only the cart and its tool
        // write to the list.
        GameObject* cell = MakeBox(world, "Cell" + std::to_string(i), {0, 0, 3.0f + 2 * i},
                                   {1.5f, 0.2f, 1.5f}, true, field);
        cell->SetLayer(10);
    }
    // A body sliding along +Z without gravity, with a solid box and a tool child carrying the
    // working trigger; the tool's trigger overlaps the body's own box, which must not count.
    GameObject* cart = MakeBox(world, "Cart", {0, 1.0f, 0}, {1, 1, 1});
    BodyDef def;
    def.useGravity = false;
    auto* body = cart->AddComponent<RigidBody>(def);
    cart->AddComponent<TriggerLog>(&hits);
    GameObject* tool = MakeBox(world, "Tool", {0, 0.0f, 0}, {1, 2.2f, 1}, true, cart);
    tool->AddComponent<TriggerLog>(&hits);
    body->SetVelocity({0, 0, 5});
    Steps(world, 150);  // 15 m: past every cell

    int toolHits = 0;
    for (const auto& h : hits) {
        EXPECT_NE(h.other, "Cart") << "a body's trigger never meets its own colliders";
        if (h.self == "Tool") {
            ++toolHits;
            EXPECT_EQ(h.layer, 10);
        }
    }
    EXPECT_EQ(toolHits, 5);
    int cartHits = 0;
    // An entry naming "Tool" would be counted here, so exactly 5 also shows that the cart is not
    // told of its own tool.
    for (const auto& h : hits) cartHits += h.self == "Cart" && h.other != "Cart" ? 1 : 0;
    EXPECT_EQ(cartHits, 5) << "the body's object hears of its tool's contacts";
    // At 5 m/s the cart should cover 15 m from z = 0; getting past 14 shows that trigger contacts
    // do not brake it.
    EXPECT_GT(cart->transform().position().z, 14.0f);
}

}  // namespace
}  // namespace furrow
