/*
 * Pins down when the world calls the hooks of components and systems, and how objects are
 * parented, found, copied, destroyed and tracked. Components write each call into a journal as
 * they receive it, and the tests compare its order and counts after stepping the world frame by
 * frame. The journal is declared before the world, so that it is still there when the world's
 * teardown reports into it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace furrow {
namespace {

/// Records every lifecycle call it receives, with its object's name, into a shared journal.
class Recorder : public Component {
  public:
    // The journal is borrowed, not owned, and may be shared by several recorders.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Matches the whole entry, object name included, so recorders sharing a journal are told apart
    // by name. Two objects of one name would be counted together, and a renamed object would lose
    // its earlier entries.
    int count(const std::string& hook) const {
        int n = 0;
        for (auto& e : *journal_)
            if (e == gameObject().name() + "." + hook) ++n;
        return n;
    }

  private:
    void Note(const char* hook) { journal_->push_back(gameObject().name() + "." + hook); }
    std::vector<std::string>* journal_;
};

// Overrides no hook at all, for the test that puts it beside a component that does.
class Idle : public Component {};

TEST(Lifecycle, AwakeOnceOnFirstActivationEvenWhenStartingInactive) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("child", parent);
    auto* rec = child->AddComponent<Recorder>(&j);
    EXPECT_TRUE(j.empty()) << "nothing runs while the parent is hidden";

    // Showing the parent is what first activates the child, so Awake and OnEnable come now, in
    // this order and within the call, without a frame being run.
    parent->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_EQ(rec->count("Awake"), 1);
    // Enabled by the parent's two showings and once by the child's own; disabled once through the
    // parent and once by itself.
    EXPECT_EQ(rec->count("OnEnable"), 3);
    EXPECT_EQ(rec->count("OnDisable"), 2);
}

TEST(Lifecycle, StartRunsBeforeFirstUpdateAndOnlyWhileActive) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* o = world.CreateObject("o");
    auto* rec = o->AddComponent<Recorder>(&j);
    o->SetActive(false);
    // Frames that pass while the object is hidden must neither run Start nor use it up: it is
    // still owed when the object is shown.
    world.RunFrames(3);
    EXPECT_EQ(rec->count("Start"), 0);
    o->SetActive(true);
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(rec->count("Start"), 1);
    auto start = std::find(j.begin(), j.end(), "o.Start");
    auto update = std::find(j.begin(), j.end(), "o.Update");
    EXPECT_LT(start, update);
    world.RunFrames(2);
    EXPECT_EQ(rec->count("Start"), 1);
    // One update from the single frame and two from the frames after it; the three hidden frames
    // add none.
    EXPECT_EQ(rec->count("Update"), 3);
}

TEST(Lifecycle, DisabledComponentGetsNoHooksButKeepsItsObjectActive) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* o = world.CreateObject("o");
    auto* rec = o->AddComponent<Recorder>(&j);
    world.Frame(1.0 / 60.0);
    rec->SetEnabled(false);
    EXPECT_EQ(rec->count("OnDisable"), 1);
    world.RunFrames(5);
    // Only the frame before the component was disabled counts; the five since then add nothing.
    EXPECT_EQ(rec->count("Update"), 1);
    rec->SetEnabled(true);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(rec->count("Update"), 2);
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST(Lifecycle, DestroyWaitsForFrameEndAndRunsOnDestroyOnce) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* root = world.CreateObject("root");
    world.CreateObject("kid", root)->AddComponent<Recorder>(&j);

    // Destroys its own object from inside Update, the case in which freeing at once would pull the
    // component away under its running method.
    class Destroyer : public Component {
      public:
        void Update() override {
            world().Destroy(&gameObject());
            stillThere = gameObject().activeInHierarchy();
        }
        bool stillThere = false;
    };
    auto* d = root->AddComponent<Destroyer>();
    world.Frame(1.0 / 60.0);
    (void)d;  // freed at the end of that frame
    EXPECT_EQ(world.FindAny("root"), nullptr);
    // The recorder sits on the child, so this shows that destroying the root takes its children
    // along, each hook called once. The count is taken while the world still lives, so it does not
    // depend on the final teardown.
    EXPECT_EQ(std::count(j.begin(), j.end(), "kid.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "kid.OnDisable"), 1);
}

TEST(Lifecycle, FrameOrderEndToEnd) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World world;

    // Notes each stage the world offers to systems, which gives the component hooks fixed points
    // to be ordered against.
    class System : public EngineSystem {
      public:
        explicit System(std::vector<std::string>* j) : j_(j) {}
        void OnInput(World&) override { j_->push_back("input"); }
        void OnPhysicsStep(World&, float) override { j_->push_back("physics"); }
        void OnTriggers(World&) override { j_->push_back("triggers"); }
        void OnMainThreadQueue(World&) override { j_->push_back("queue"); }
        void OnRender(World&) override { j_->push_back("render"); }
        void OnFrameEnd(World&) override { j_->push_back("frameEnd"); }
        std::vector<std::string>* j_;
    };
    world.AddSystem<System>(&j);

    class Everything : public Component {
      public:
        explicit Everything(std::vector<std::string>* j) : j_(j) {}
        void Start() override {
            j_->push_back("start");
            // With a delay of 0 the call does not run on the spot: it comes in the same frame,
            // after Update and before the main thread queue.
            Invoke("Later", 0.0f, [this] { j_->push_back("invoke"); });
            StartRoutine(Steps());
        }
        void FixedUpdate() override { j_->push_back("fixed"); }
        void Update() override { j_->push_back("update"); }
        Routine Steps() {
            // Nothing is noted before this first wait. The routine starts within Start in the
            // first frame, goes on in the second one after the main thread queue, and ends there
            // after rendering.
            co_await NextFrame{};
            j_->push_back("routine");
            co_await EndOfFrame{};
            j_->push_back("endOfFrame");
        }
        std::vector<std::string>* j_;
    };
    world.CreateObject("o")->AddComponent<Everything>(&j);

    world.Frame(0.02);  // started: no FixedUpdate before Start
    world.Frame(0.02);
    // The first nine entries are the first frame, the other ten the second. Each frame of 0.02 s
    // makes one physics step, and FixedUpdate comes before it, so that forces or moves set there
    // count in the same step.
    std::vector<std::string> expected = {"input",   "physics", "triggers",   "start",    "update",
                                         "invoke",  "queue",   "render",     "frameEnd", "input",
                                         "fixed",   "physics", "triggers",   "update",   "queue",
                                         "routine", "render",  "endOfFrame", "frameEnd"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, IdleComponentsCostNoPerFrameCalls) {
    std::vector<std::string> j;
    World world;
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Idle>();
    o->AddComponent<Recorder>(&j);
    world.RunFrames(2);
    EXPECT_EQ(o->components().size(), 2u);
    // Two frames give two updates: the component without hooks neither adds calls nor takes any
    // from its neighbour.
    EXPECT_EQ(std::count(j.begin(), j.end(), "o.Update"), 2);
}

TEST(Hierarchy, ReparentKeepsOrResetsWorldPose) {
    World world;
    GameObject* a = world.CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    GameObject* b = world.CreateObject("b");
    b->transform().SetLocalPosition({1, 2, 3});

    // True keeps the world pose: the local position is worked out anew against the moved and
    // turned parent, so b stays at (1, 2, 3).
    b->SetParent(a, true);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);

    GameObject* c = world.CreateObject("c");
    c->transform().SetLocalPosition({0, 0, 1});
    // False keeps the local values instead, so the object jumps to wherever they lie under the new
    // parent. The turn takes (0, 0, 1) to (1, 0, 0), and the parent's 10 makes x = 11.
    c->SetParent(a, false);
    p = c->transform().position();  // (0,0,1) turned 90 degrees about Y, then moved by a
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_EQ(a->child(1), c);
    EXPECT_EQ(c->siblingIndex(), 1);
}

TEST(Hierarchy, FindPrefersActiveObjectsAndFollowsPaths) {
    World world;
    GameObject* hidden = world.CreateObject("Panel");
    hidden->SetActive(false);
    GameObject* shown = world.CreateObject("Panel");
    GameObject* btn = world.CreateObject("Btn", shown);
    world.CreateObject("Only")->SetActive(false);

    // The hidden panel was made first, so a search that just took the first match would return the
    // wrong one.
    EXPECT_EQ(world.Find("Panel"), shown);
    EXPECT_EQ(world.Find("Panel/Btn"), btn);
    EXPECT_NE(world.Find("Only"), nullptr) << "falls back to a hidden object of that name";
    EXPECT_EQ(world.Find("Nope"), nullptr);
}

TEST(Hierarchy, InstantiateCopiesTreeAndComponents) {
    World world;
    struct Bale : Component {
        int weight = 0;
        int awakes = 0;
        void Awake() override { ++awakes; }
    };
    GameObject* templ = world.CreateObject("Bale");
    templ->SetActive(false);
    templ->SetTag("Hay");
    templ->SetLayer(3);
    // The template is hidden from before the component is added, so its Awake does not run and the
    // copy starts with a count of 0.
    templ->AddComponent<Bale>()->weight = 42;
    world.CreateObject("Strap", templ)->SetActive(false);

    GameObject* copy = world.Instantiate(*templ);
    EXPECT_FALSE(copy->activeSelf()) << "a hidden template gives a hidden copy";
    copy->SetActive(true);
    auto* bale = copy->GetComponent<Bale>();
    ASSERT_NE(bale, nullptr);
    EXPECT_EQ(bale->weight, 42);
    // The copied weight survives, while Awake runs on the copy when it is first shown, once and
    // for the copy alone.
    EXPECT_EQ(bale->awakes, 1);
    EXPECT_EQ(copy->tag(), "Hay");
    EXPECT_EQ(copy->layer(), 3);
    ASSERT_EQ(copy->childCount(), 1u);
    // The child's own hidden state is copied as well: showing the copy's root does not show the
    // strap.
    EXPECT_FALSE(copy->child(0)->activeSelf());
    EXPECT_EQ(templ->GetComponent<Bale>()->awakes, 0);
}

TEST(Hierarchy, GetComponentInParentFindsNearest) {
    World world;
    struct Marker : Component {
        int id = 0;
    };
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Marker>()->id = 1;
    GameObject* b = world.CreateObject("b", a);
    b->AddComponent<Marker>()->id = 2;
    GameObject* c = world.CreateObject("c", b);
    // The search goes upwards and stops at the first match, so b hides the marker on a. It begins
    // with the object itself, which is why a finds its own below.
    EXPECT_EQ(c->GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(a->GetComponentInParent<Marker>()->id, 1);
}

// The moved list is what lets the physics skip what did not move: every shown object code moved
// or re-parented is on it once, the hidden and the destroyed are not.
TEST(Hierarchy, MovedObjectsAreListedOnceUntilTakenAndOnlyWhileShown) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a);
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* doomed = world.CreateObject("doomed");
    // Watching is switched on only after the objects are set up, and the list is emptied once, so
    // that what is counted below comes from the moves that follow.
    world.WatchMoves();
    (void)world.TakeMoved();

    a->transform().SetPosition({1, 0, 0});
    a->transform().SetPosition({2, 0, 0});
    hidden->transform().SetPosition({1, 0, 0});
    doomed->transform().SetPosition({1, 0, 0});
    // Moved first and destroyed afterwards, with no frame in between: the entry must not be handed
    // out, since its pointer would lead to an object on its way out.
    world.Destroy(doomed);
    b->SetParent(nullptr);
    std::vector<World::Moved> moved = world.TakeMoved();
    // Two entries are left, in the order the objects first got onto the list: a, moved twice but
    // listed once, and b, marked as re-parented.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].object, a);
    EXPECT_FALSE(moved[0].reparented);
    EXPECT_EQ(moved[1].object, b);
    EXPECT_TRUE(moved[1].reparented);
    EXPECT_TRUE(world.TakeMoved().empty()) << "taken means cleared";

    a->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(world.TakeMoved().size(), 1u) << "listed again after being taken";
}

// What caches found by name or kind is valid while the tree stamp holds: every change to the
// tree moves it, a move or a look-up does not.
TEST(Hierarchy, TheTreeStampMovesWithEveryChangeToTheTreeOnly) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    struct Tag : Component {};
    // The order matters, as each step works on what the earlier ones left: b has to be destroyed
    // last, because the other steps still use it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"made", [&] { world.CreateObject("c"); }},
        {"renamed", [&] { b->SetName("b2"); }},
        {"re-parented", [&] { b->SetParent(a); }},
        {"given a component", [&] { b->AddComponent<Tag>(); }},
        {"destroyed", [&] { world.Destroy(b); }},
    };
    for (const auto& [what, change] : changes) {
        // Read anew before each change, so every kind of change has to move the stamp by itself.
        // The stamp is asked of the class, not of a world, and is only compared for being
        // different.
        const uint64_t before = GameObject::TreeStamp();
        change();
        EXPECT_NE(GameObject::TreeStamp(), before) << what;
    }
    const uint64_t before = GameObject::TreeStamp();
    a->transform().SetPosition({1, 2, 3});
    // Hiding leaves the stamp alone too, so a cache that relies on it must check for itself
    // whether a found object is still active.
    a->SetActive(false);
    (void)world.Find("a");
    EXPECT_EQ(GameObject::TreeStamp(), before);
}

}  // namespace
}  // namespace furrow
