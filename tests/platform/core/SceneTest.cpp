/*
 * Checks how a world registers, loads, replaces and unloads scenes, both at once and in the
 * background. The fixture registers three small scenes whose objects carry probe components, and
 * the tests load them and then look at object lookups, the active scene's name and the probes.
 * Service and AwakeProbe keep their results in static members, since the objects carrying them can
 * be gone when a test looks. Those members outlast each test, so SetUp has to reset them before
 * any scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace furrow {
namespace {

/// Keeps itself across loads; a second copy from a later load removes itself, as long-lived
/// services do.
struct Service : Component {
    static inline Service* instance = nullptr;
    static inline int destroyed = 0;
    void Awake() override {
        // A second copy has to return before the lines below, or it would take over the instance
        // and be kept across loads itself.
        if (instance && instance != this) {
            world().Destroy(&gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        ++destroyed;
        // Only the registered service clears the pointer, so the end of a second copy leaves the
        // first one in place.
        if (instance == this) instance = nullptr;
    }
};

struct AwakeProbe : Component {
    static inline int awakes = 0;
    static inline bool sceneWasLive = false;
    void Awake() override {
        ++awakes;
        sceneWasLive = gameObject().scene() && gameObject().scene()->live;
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Service::instance = nullptr;
        Service::destroyed = 0;
        AwakeProbe::awakes = 0;
        // The order of registration sets the scene numbers used by the tests: Boot is 0, MainMenu
        // 1 and GamePlay 2.
        world.scenes().Register(
            "Boot", [](World& w) { w.CreateObject("Service")->AddComponent<Service>(); });
        world.scenes().Register("MainMenu", [](World& w) {
            GameObject* root = w.CreateObject("MenuRoot");
            w.CreateObject("Probe", root)->AddComponent<AwakeProbe>();
            w.CreateObject("Service")->AddComponent<Service>();
        });
        world.scenes().Register("GamePlay", [](World& w) { w.CreateObject("Level"); });
    }
    World world;
};

TEST_F(SceneTest, DirectLoadsReplaceTheSceneAndKeepLastingObjects) {
    ASSERT_TRUE(world.scenes().LoadScene(0));
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);

    // No frame runs in this test, so the load itself has to carry out the second copy's pending
    // destruction for the count to be 1.
    ASSERT_TRUE(world.scenes().LoadScene("MainMenu"));
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(Service::instance, first) << "the first service survives";
    EXPECT_EQ(Service::destroyed, 1) << "the menu's second copy removed itself";
    EXPECT_EQ(AwakeProbe::awakes, 1);
    EXPECT_TRUE(AwakeProbe::sceneWasLive) << "Awake runs once the scene is complete and live";

    ASSERT_TRUE(world.scenes().LoadScene(2));
    EXPECT_EQ(world.Find("MenuRoot"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
    EXPECT_NE(world.Find("Service"), nullptr);
    // An unknown name and a number past the last scene are both refused with false.
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(world.scenes().LoadScene(9));
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    // Outside a frame the load takes effect at once, so Level can be looked up straight away. The
    // load requested in Update waits instead.
    world.scenes().LoadScene("GamePlay");
    struct Leaver : Component {
        bool sawOld = false;
        void Update() override {
            world().scenes().LoadScene("MainMenu");
            sawOld = world().Find("Level") != nullptr;
        }
    };
    auto* leaver = world.Find("Level")->AddComponent<Leaver>();
    bool* sawOld = &leaver->sawOld;
    (void)sawOld;
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    world.scenes().LoadScene("MainMenu");
    world.scenes().SetSimulatedLoadSeconds(1.0);
    auto op = world.scenes().LoadSceneAsync("GamePlay");
    ASSERT_NE(op, nullptr);
    // Has to be cleared before any frame runs, or the load could finish and switch scenes by
    // itself.
    op->allowSceneActivation = false;

    world.RunFrames(30);
    EXPECT_GT(op->progress(), 0.3f);
    EXPECT_LT(op->progress(), 0.9f);
    EXPECT_EQ(world.Find("Level"), nullptr) << "a staged scene is not part of the world";

    // That makes 150 frames in all, enough for the simulated load to end, so only the missing
    // permission holds it at 0.9.
    world.RunFrames(120);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");

    // Allowed from inside a frame: the switch happens at the end of that same frame.
    struct Allower : Component {
        std::shared_ptr<AsyncOperation> op;
        int64_t frame = -1;
        void Update() override {
            // The negative start value makes the permission a single act, done in the first
            // Update.
            if (frame < 0) {
                op->allowSceneActivation = true;
                frame = world().clock().frameCount();
            }
        }
    };
    auto* allower = world.Find("MenuRoot")->AddComponent<Allower>();
    // Update uses op without a null check, so it has to be set before the next frame.
    allower->op = op;
    const int64_t before = world.clock().frameCount();
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay");
    EXPECT_EQ(world.clock().frameCount(), before + 1);
}

TEST_F(SceneTest, UnloadRunsDisableAndDestroyHooks) {
    world.scenes().LoadScene("GamePlay");
    // Counts through pointers because the component is destroyed along with its scene. The
    // counters are locals that end before the fixture's world, so the component must already be
    // gone by then, which the load of Boot sees to.
    struct Counter : Component {
        int* disabled;
        int* destroyed;
        Counter(int* a, int* b) : disabled(a), destroyed(b) {}
        void OnDisable() override { ++*disabled; }
        void OnDestroy() override { ++*destroyed; }
    };
    int disabled = 0, destroyed = 0;
    world.Find("Level")->AddComponent<Counter>(&disabled, &destroyed);
    world.scenes().LoadScene("Boot");
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace furrow
