/*
 * Mirrors the colliders, rigid bodies and joints of one World into a Bullet world and carries the
 * results back. Registering only creates a proxy; Apply later turns proxies into Bullet objects,
 * working through dead proxies, bodies, colliders, masses and joints in that order because later
 * stages use what earlier ones set up. Step applies, calls listeners, simulates, writes poses to
 * the transforms and collects trigger pairs, which Deliver then hands to components. Change stamps
 * and setting hashes decide what needs work, and resting colliders are skipped until something
 * wakes them. Bullet objects point at proxies, which stay until RemoveDead, so a component can
 * leave between apply points.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/JointBuilder.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayBounds.h"
#include "platform/physics/RigidBody.h"

namespace furrow {
namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
// Static objects do not collide with the static group, so scenery and resting triggers form no
// pairs among themselves.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
// Used for kinematic bodies and for triggers riding on a body. It is not the static group, so
// these do meet static objects.
constexpr int kMovingGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kAllMask = btBroadphaseProxy::AllFilter;
// One below the ~0 that marks a proxy as never synced, so the two cannot be mistaken for each
// other.
constexpr uint64_t kNotBelow = ~uint64_t(0) - 1;
// Compared with scale factors in Usable, not with lengths in metres.
constexpr float kMinExtent = 1e-5f;

/// Broadphase filter: the usual group and mask test, and objects of one body group never meet.
class GroupFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        uint64_t g0 = GroupOfObject(static_cast<btCollisionObject*>(p0->m_clientObject));
        uint64_t g1 = GroupOfObject(static_cast<btCollisionObject*>(p1->m_clientObject));
        // Group 0 means static, not a shared body, so two zeros do not count as one group. Group 5
        // against 5 is rejected, while 5 against 0 or 7 passes.
        return g0 == 0 || g0 != g1;
    }
};

/// Latest change stamp of `o` and its parents below `top` (0 when `o` is `top`), or kNotBelow
/// when `o` no longer lies below `top`.
uint64_t StampBetween(const GameObject& o, const GameObject& top) {
    uint64_t s = 0;
    for (const GameObject* a = &o; a; a = a->parent()) {
        // Returning before the stamp of `top` is read keeps the body's own motion out of the
        // result, so a body driven by the simulation does not make its parts look changed.
        if (a == &top) return s;
        s = std::max(s, a->transform().changeStamp());
    }
    // A collider taken out from under its body gets this value instead of the stamp stored
    // earlier, so SyncCollider goes on to find its new place.
    return kNotBelow;
}

// Signs are dropped so that scales of -2 and 2 compare equal and need no new shape.
Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool Usable(const Vec3& s) {
    return std::fabs(s.x) > kMinExtent && std::fabs(s.y) > kMinExtent &&
           std::fabs(s.z) > kMinExtent && std::isfinite(s.x) && std::isfinite(s.y) &&
           std::isfinite(s.z);
}

// Zero, negative, infinite and NaN masses all become 1 kg, the value SyncBody names in its error.
float ValidMass(float m) { return (m > 0 && std::isfinite(m)) ? m : 1.0f; }

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    // Bullet multiplies motion by these factors per axis, so freezing only x gives (0, 1, 1).
    return {HasAll(c, x) ? 0.0f : 1.0f, HasAll(c, y) ? 0.0f : 1.0f, HasAll(c, z) ? 0.0f : 1.0f};
}

}  // namespace

// The Bullet world borrows the dispatcher, broadphase, solver and configuration by raw pointer, so
// the members owning them must outlive it.
PhysicsScene::PhysicsScene(PhysicsWorld& owner)
    : owner_(owner),
      filter_(std::make_unique<GroupFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders sleep and are only re-boxed when code moves them: a grid of a thousand
    // static triggers then costs nothing per step.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    owner_.world().WatchMoves();
    // Nothing rests yet, so earlier edits need no wake. The count is process-wide, so an edit in
    // another World also wakes the colliders of this one.
    seenEdits_ = ColliderEdits::Count();
}

// Constraints go before the bodies they refer to, and collider shapes leave their compounds while
// those still exist. Clearing proxy_ in the components last keeps one that is destroyed later from
// reaching a freed proxy.
PhysicsScene::~PhysicsScene() {
    for (auto& j : joints_) RemoveConstraint(*j);
    for (auto& c : colliders_) Detach(*c);
    for (auto& b : bodies_)
        if (b->rb && b->inWorld) world_->removeRigidBody(b->rb.get());
    for (auto& c : colliders_)
        if (c->collider) c->collider->proxy_ = nullptr;
    for (auto& b : bodies_)
        if (b->component) b->component->proxy_ = nullptr;
    for (auto& j : joints_)
        if (j->joint) j->joint->proxy_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsScene::Register(Collider* c) {
    if (c->proxy_) return;
    // The id survives disabling and enabling, while seq is new with each registration. Events
    // therefore keep the order of first appearance, and syncing follows the latest registration.
    if (c->id_ == 0) c->id_ = ++nextColliderId_;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->id = c->id_;
    p->seq = ++nextSeq_;
    c->proxy_ = p.get();
    // When a collider is disabled and enabled between two apply points, this replaces the entry of
    // its dead proxy, which has the same id.
    colliderById_[p->id] = p.get();
    awake_.push_back(p.get());  // the latest registered sorts last
    colliders_.push_back(std::move(p));
}

// The Bullet object and shape stay in the simulation until RemoveDead. SetQuiet runs here so that
// quietOn_ does not keep the address of an object that may soon be freed.
void PhysicsScene::Unregister(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    c->proxy_ = nullptr;
    SetQuiet(*p, false);
    p->collider = nullptr;
    p->dead = true;
    anyDead_ = true;
    triggers_.Forget(p->id);
}

void PhysicsScene::Register(RigidBody* b) {
    if (b->proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->component = b;
    p->id = ++nextBodyId_;
    b->proxy_ = p.get();
    bodyOf_[b] = p.get();
    // Counted per object because one object may hold several bodies; the entry goes when the last
    // of them leaves.
    ++bodyObjects_[&b->gameObject()];
    bodies_.push_back(std::move(p));
    // Colliders below may have been static or part of a body higher up, and bodies below may now
    // be carried, so all of them look for their body again.
    MarkSubtree(b->gameObject());
}

void PhysicsScene::Unregister(RigidBody* b) {
    BodyProxy* p = b->proxy_;
    if (!p) return;
    b->proxy_ = nullptr;
    // Values still waiting for CreateBody are dropped, so a body enabled again does not start with
    // an old push.
    b->pendingVelocity_ = b->pendingAngular_ = b->pendingForce_ = b->pendingTorque_ = Vec3{};
    bodyOf_.erase(b);
    if (auto it = bodyObjects_.find(&b->gameObject());
        it != bodyObjects_.end() && --it->second == 0)
        bodyObjects_.erase(it);
    p->component = nullptr;
    p->dead = true;
    anyDead_ = true;
    MarkSubtree(b->gameObject());
}

void PhysicsScene::Register(ConfigurableJoint* j) {
    if (j->proxy_) return;
    auto p = std::make_unique<JointProxy>();
    p->joint = j;
    p->id = ++nextJointId_;
    j->proxy_ = p.get();
    joints_.push_back(std::move(p));
}

void PhysicsScene::Unregister(ConfigurableJoint* j) {
    JointProxy* p = j->proxy_;
    if (!p) return;
    j->proxy_ = nullptr;
    p->joint = nullptr;
    p->dead = true;
    anyDead_ = true;
}

// Adding a listener twice has no effect, so it is called once per step.
void PhysicsScene::AddListener(PhysicsStepListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void PhysicsScene::RemoveListener(PhysicsStepListener* l) { std::erase(listeners_, l); }

// Walks through nested bodies as well, because their carrier and group depend on what lies above
// them.
void PhysicsScene::MarkSubtree(const GameObject& root) {
    for (const auto& c : root.components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->proxy_)
            Mark(*col->proxy_);
        else if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->proxy_)
            rb->proxy_->marked = true;
    }
    for (size_t i = 0; i < root.childCount(); ++i) MarkSubtree(*root.child(i));
}

void PhysicsScene::Mark(ColliderProxy& p) {
    p.marked = true;
    // A collider that is not quiet is already waiting in awake_, so only a resting one has to be
    // queued.
    if (p.quiet) Wake(p);
}

void PhysicsScene::Wake(ColliderProxy& p) {
    if (p.woken) return;
    // The flag keeps a proxy from entering woken_ twice, so the merged list in SyncColliders holds
    // no duplicates.
    p.woken = true;
    woken_.push_back(&p);
}

void PhysicsScene::SetQuiet(ColliderProxy& p, bool quiet) {
    if (p.quiet == quiet) return;
    p.quiet = quiet;
    if (quiet) {
        // The object is remembered so that waking lowers the count under the same key. With two
        // resting colliders on one object the count is 2, and the key goes when both have left.
        p.quietOn = &p.collider->gameObject();
        ++quietOn_[p.quietOn];
    } else if (auto it = quietOn_.find(p.quietOn); it != quietOn_.end() && --it->second == 0) {
        quietOn_.erase(it);
    }
}

void PhysicsScene::WakeSubtree(const GameObject& root) {
    // The count spares the component search on objects without resting colliders; children are
    // visited either way.
    if (quietOn_.count(&root))
        for (const auto& c : root.components())
            if (auto* col = dynamic_cast<Collider*>(c.get());
                col && col->proxy_ && col->proxy_->quiet)
                Wake(*col->proxy_);
    for (size_t i = 0; i < root.childCount(); ++i) WakeSubtree(*root.child(i));
}

void PhysicsScene::WakeMoved() {
    owner_.world().TakeMoved(moved_);
    if (quietOn_.empty()) return;
    for (const World::Moved& m : moved_) {
        // A body's own move changes nothing in the shapes it is made of (its sync marks them
        // when code moved it); what lies below it rests on bodies of its own, or is a trigger
        // riding on it, which never rests.
        if (!m.reparented && bodyObjects_.count(m.object)) continue;
        WakeSubtree(*m.object);
    }
}

// A body counts once it has a proxy, whether or not Bullet has one for it yet. With several on one
// object, the first in component order is used.
BodyProxy* PhysicsScene::LiveBodyOn(const GameObject* o) const {
    for (const auto& c : o->components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

// The search includes `from` itself, so SyncBody starts at the parent when it wants a carrier.
BodyProxy* PhysicsScene::NearestBody(const GameObject* from) const {
    for (const GameObject* o = from; o; o = o->parent())
        if (BodyProxy* p = LiveBodyOn(o)) return p;
    return nullptr;
}

// ---------------------------------------------------------------- apply point

void PhysicsScene::Apply() {
    // Handlers called by Deliver may enable, disable or move things. Those changes wait for the
    // next apply point, so no proxy is freed while pairs are being handed out.
    if (dispatching_) return;
    // Done first because the loops below follow the component pointers of proxies, which are null
    // in dead ones.
    if (anyDead_) RemoveDead();
    for (auto& b : bodies_) SyncBody(*b);
    SyncColliders();
    // SyncColliders may have added, removed or moved parts after SyncBody set the mass, and the
    // inertia depends on those parts.
    for (auto& b : bodies_)
        if (b->massDirty) UpdateMass(*b);
    // Joints come last because they are built from the Bullet bodies and poses settled above.
    for (auto& j : joints_) SyncJoint(*j);
}

void PhysicsScene::SyncColliders() {
    WakeMoved();
    if (ColliderEdits::Count() != seenEdits_) {
        // Some collider setting was assigned: every resting collider looks at its own.
        seenEdits_ = ColliderEdits::Count();
        for (auto& c : colliders_)
            if (c->quiet) Wake(*c);
    }
    // What is skipped here would have found nothing to do; the rest goes in registration
    // order, as if every collider had been looked at.
    std::vector<ColliderProxy*>& due = due_;
    due.clear();
    // awake_ is already in seq order: survivors go back in that order and new proxies get a higher
    // number. Sorting is needed only when woken ones join, as when 2 and 9 awake and 5 woken
    // become 2, 5, 9.
    if (woken_.empty()) {
        due.swap(awake_);
    } else {
        due.reserve(awake_.size() + woken_.size());
        due.insert(due.end(), awake_.begin(), awake_.end());
        due.insert(due.end(), woken_.begin(), woken_.end());
        std::sort(due.begin(), due.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->seq < b->seq; });
        woken_.clear();
        awake_.clear();
    }
    for (ColliderProxy* p : due) SyncCollider(*p);
    for (ColliderProxy* p : due) {
        p->woken = false;
        if (p->dead) continue;
        // Static scenery and the parts of bodies rest; a trigger riding on a body follows it.
        const bool resting = p->body || p->group == 0;
        SetQuiet(*p, resting);
        // A riding trigger is looked at in each apply point, since its world stamp changes
        // whenever its body moves.
        if (!resting) awake_.push_back(p);
    }
}

void PhysicsScene::RemoveDead() {
    anyDead_ = false;
    auto dead = [](const ColliderProxy* p) { return p->dead; };
    // Both lists hold raw pointers, so dead proxies must leave them before colliders_ frees the
    // proxies.
    std::erase_if(awake_, dead);
    std::erase_if(woken_, dead);
    for (auto& j : joints_)
        if (j->dead) RemoveConstraint(*j);
    std::erase_if(joints_, [](const auto& j) { return j->dead; });

    // Dead colliders leave their compounds before dead bodies are deleted, so DeleteBody finds
    // only live children to mark for a new place.
    for (auto& c : colliders_) {
        if (!c->dead) continue;
        Detach(*c);
        auto it = colliderById_.find(c->id);
        // The id may already belong to a newer proxy of the same collider; that entry must stay,
        // or Deliver would no longer find the collider.
        if (it != colliderById_.end() && it->second == c.get()) colliderById_.erase(it);
    }
    std::erase_if(colliders_, [](const auto& c) { return c->dead; });

    for (auto& b : bodies_)
        if (b->dead) DeleteBody(*b);
    std::erase_if(bodies_, [](const auto& b) { return b->dead; });
}

void PhysicsScene::DeleteBody(BodyProxy& p) {
    if (!p.rb) return;
    // Listeners are told while the Bullet body still exists, so they can let go of what refers to
    // it. The loop runs over a copy because a listener may remove itself here.
    for (PhysicsStepListener* l : std::vector<PhysicsStepListener*>(listeners_))
        l->OnBodyRemoved(owner_, p.rb.get());
    // Joints on other objects may tie to this body too. Their constraints must go first, since
    // Bullet would otherwise keep a reference to a freed body.
    for (auto& j : joints_)
        if (j->constraint && (&j->constraint->getRigidBodyA() == p.rb.get() ||
                              &j->constraint->getRigidBodyB() == p.rb.get()))
            RemoveConstraint(*j);
    if (p.inWorld) world_->removeRigidBody(p.rb.get());
    p.inWorld = false;
    p.rb.reset();
    p.compound.reset();
    // The compound does not own its child shapes, the proxies do. Each surviving child is marked,
    // so the same apply point attaches it to a body higher up or makes it static.
    for (ColliderProxy* child : p.children) {
        child->body = nullptr;
        child->childIndex = -1;
        child->shape.reset();
        Mark(*child);
    }
    p.children.clear();
}

// ---------------------------------------------------------------- bodies

void PhysicsScene::SyncBody(BodyProxy& p) {
    RigidBody& b = *p.component;
    GameObject& o = b.gameObject();
    const uint64_t stamp = o.transform().worldChangeStamp();
    // WriteBack stores the stamp left by its own SetPose, so a difference means that something
    // else moved the object or that it was never placed. A carried body follows its carrier this
    // way.
    const bool moved = stamp != p.stamp;
    bool readd = false;

    if (moved || p.marked) {
        p.carrier = NearestBody(o.parent());
        uint64_t group = p.id;
        // The last body found on the way up wins, so body 7 on body 4 on body 2 gets group 2.
        // Using ids instead of the groups of other proxies makes the result independent of sync
        // order.
        for (const GameObject* a = o.parent(); a; a = a->parent())
            if (BodyProxy* q = LiveBodyOn(a)) group = q->id;
        if (group != p.group) {
            p.group = group;
            // Bullet asks the filter when a pair forms, so a body already in the world is removed
            // and added again for its new group to count.
            readd = p.inWorld;
            MarkSubtree(o);
        }
        // Cleared after MarkSubtree, which marks this body as well; the other way round the lookup
        // would be repeated at the next apply point.
        p.marked = false;
    }
    if (!p.rb) {
        CreateBody(p);
        readd = false;
    }

    btRigidBody& rb = *p.rb;
    if (!(b.mass > 0 && std::isfinite(b.mass))) {
        // Logged once per spell of bad mass; a valid mass resets the flag, so a later mistake is
        // reported again.
        if (!p.reportedMass)
            Log::Error("rigid body on '" + o.Path() + "' has mass " + std::to_string(b.mass) +
                       "; a body needs a positive mass, 1 kg is used");
        p.reportedMass = true;
    } else {
        p.reportedMass = false;
    }
    // A carried body is kinematic whatever its own setting, because it follows its parent's
    // transform instead of being simulated.
    const bool kinematicMode = b.isKinematic() || p.carrier != nullptr;
    if (kinematicMode != p.kinematicMode) {
        p.kinematicMode = kinematicMode;
        p.massDirty = true;
        // The collision flags and the broadphase group are chosen in AddBodyToWorld, so a change
        // of mode needs a removal and a new add.
        readd = readd || p.inWorld;
    }
    if (ValidMass(b.mass) != p.mass) p.massDirty = true;
    if (b.useGravity != p.gravity) {
        p.gravity = b.useGravity;
        if (b.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world_->getGravity());
        } else {
            // The flag stops addRigidBody from giving the body world gravity when it is added
            // again; the zero below clears the gravity it has now.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
    }
    if (b.drag != p.drag || b.angularDrag != p.angularDrag) {
        p.drag = b.drag;
        p.angularDrag = b.angularDrag;
        // Bullet reads damping as the share of velocity lost per second: 0.1 loses a tenth, and a
        // drag above 1 acts as 1.
        rb.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angularDrag, 0.0f, 1.0f));
    }
    if (b.constraints() != p.constraints) {
        using RC = RigidbodyConstraints;
        p.constraints = b.constraints();
        rb.setLinearFactor(
            Factors(p.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
        rb.setAngularFactor(
            Factors(p.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
        // Without this a sleeping body whose axis was just released would stay where it is.
        rb.activate(true);
    }
    if (!(b.centerOfMass == p.centerOfMass)) {
        p.centerOfMass = b.centerOfMass;
        // Part offsets are measured from the centre of mass, so they change together with the
        // body's origin; changing just one would shift the shapes in the world.
        for (ColliderProxy* child : p.children) Mark(*child);
        p.stamp = ~uint64_t(0);  // re-place the body about its new centre
    }

    if (readd) {
        world_->removeRigidBody(&rb);
        p.inWorld = false;
    }
    // The mass is set before the add because setMassProps decides the static flag, and
    // addRigidBody handles static bodies differently.
    if (p.massDirty) UpdateMass(p);
    if (!p.inWorld) AddBodyToWorld(p);
    if (moved || p.stamp != stamp) {
        TeleportBody(p);
        // A code move may have scaled the object: its own colliders re-check their shapes.
        for (ColliderProxy* child : p.children) Mark(*child);
    }
    p.stamp = stamp;
}

// Builds the Bullet body with an empty compound, which SyncColliders fills later, and leaves it
// outside the world. SyncBody then sets the mass and adds it.
void PhysicsScene::CreateBody(BodyProxy& p) {
    RigidBody& b = *p.component;
    p.compound = std::make_unique<btCompoundShape>(true, 4);
    const float mass = ValidMass(b.mass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.compound.get(),
                                                  btVector3(1, 1, 1) * mass * 0.4f);
    p.rb = std::make_unique<btRigidBody>(info);
    p.rb->setUserPointer(&p);
    p.rb->setUserIndex(int(ProxyKind::Body));
    // A body has one friction for all its parts; a collider's own friction is read in Attach for
    // standalone objects only.
    p.rb->setFriction(Collider::kDefaultFriction);
    p.rb->setRollingFriction(0.0f);
    p.kinematicMode = b.isKinematic() || p.carrier != nullptr;
    // From here to the constraints, the stored values are made to differ from the component's, so
    // the comparisons in SyncBody all fire and pass the real settings to Bullet.
    p.mass = -1;
    p.massDirty = true;
    p.gravity = !b.useGravity;  // forces the gravity branch in SyncBody
    p.drag = p.angularDrag = -1;
    p.constraints = ~b.constraints();
    p.centerOfMass = b.centerOfMass;
    p.stamp = ~uint64_t(0);
    TeleportBody(p);
    // Velocities and forces given before the Bullet body existed are handed over once and then
    // cleared. For a kinematic body AddBodyToWorld sets the velocities back to zero.
    p.rb->setLinearVelocity(ToBt(b.pendingVelocity_));
    p.rb->setAngularVelocity(ToBt(b.pendingAngular_));
    p.rb->applyCentralForce(ToBt(b.pendingForce_));
    p.rb->applyTorque(ToBt(b.pendingTorque_));
    b.pendingVelocity_ = b.pendingAngular_ = b.pendingForce_ = b.pendingTorque_ = Vec3{};
}

void PhysicsScene::AddBodyToWorld(BodyProxy& p) {
    btRigidBody& rb = *p.rb;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (p.kinematicMode) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    world_->addRigidBody(&rb, p.kinematicMode ? kMovingGroup : kDynamicGroup, kAllMask);
    if (!p.gravity) rb.setGravity(btVector3(0, 0, 0));
    if (p.kinematicMode) {
        // Bullet tests a pair only while one side is active, and static objects sleep here, so a
        // kinematic body has to stay awake to be noticed by resting triggers.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else if (rb.getActivationState() != DISABLE_DEACTIVATION) {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    p.inWorld = true;
}

void PhysicsScene::TeleportBody(BodyProxy& p) {
    const Transform& t = p.component->gameObject().transform();
    const Quat r = t.rotation();
    // Bullet places a body by its centre of mass. An unrotated object at (0, 1, 0) with its centre
    // at (0, -0.5, 0) puts the Bullet body at (0, 0.5, 0).
    const btTransform xf = ToBt(t.position() + r * p.component->centerOfMass, r);
    p.rb->setWorldTransform(xf);
    // Bullet derives a kinematic body's velocity from the difference between these two poses, so
    // setting both makes the move a jump without speed.
    p.rb->setInterpolationWorldTransform(xf);
    p.rb->updateInertiaTensor();
    if (!p.kinematicMode) p.rb->activate(true);
    // Forced box updates are off, so the broadphase box is refreshed by hand after a move.
    if (p.inWorld) world_->updateSingleAabb(p.rb.get());
}

void PhysicsScene::UpdateMass(BodyProxy& p) {
    p.massDirty = false;
    btRigidBody& rb = *p.rb;
    // Bullet estimates a compound's inertia from its bounding box, so the box must be current
    // before the calculation below.
    p.compound->recalculateLocalAabb();
    if (p.kinematicMode) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; kinematic bodies must stay movable.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        // Keeps the component's mass and not the zero given to Bullet; otherwise SyncBody would
        // see a difference at each apply point.
        p.mass = ValidMass(p.component->mass);
    } else {
        const float mass = ValidMass(p.component->mass);
        btVector3 inertia(1, 1, 1);
        if (p.compound->getNumChildShapes() > 0)
            p.compound->calculateLocalInertia(mass, inertia);
        else
            inertia *= mass * 0.4f;  // a 1 m sphere of that mass
        rb.setMassProps(mass, inertia);
        p.mass = mass;
    }
    rb.updateInertiaTensor();
    if (p.inWorld) world_->updateSingleAabb(&rb);
}

// ---------------------------------------------------------------- colliders

void PhysicsScene::SyncCollider(ColliderProxy& p) {
    if (p.dead) return;
    Collider& c = *p.collider;
    GameObject& o = c.gameObject();
    const uint64_t hash = c.shapeHash();
    const bool trigger = c.isTrigger;
    // A part of a body watches only the transforms below that body, while a standalone collider
    // watches its full world placement.
    uint64_t stamp = p.body ? StampBetween(o, p.body->component->gameObject())
                            : o.transform().worldChangeStamp();
    if (!p.marked && hash == p.shapeHash && trigger == p.lastTriggerFlag && stamp == p.stamp)
        return;

    const char* problem = "";
    if (!c.ShapeValid(&problem)) {
        // The message comes again only after the shape settings change, so a bad collider that
        // keeps moving does not fill the log.
        if (!p.reportedInvalid || hash != p.shapeHash)
            Log::Error("collider on '" + o.Path() + "' refused: " + problem +
                       "; it takes no part in physics");
        p.reportedInvalid = true;
        Detach(p);
    } else {
        p.reportedInvalid = false;
        BodyProxy* body = NearestBody(&o);
        const Vec3 scale = AbsScale(o.transform().lossyScale());
        if (!Usable(scale)) {
            Detach(p);  // scaled down to nothing: no part until it grows again
        } else {
            const uint64_t group = body ? body->group : 0;
            const bool asChild = body && !trigger;
            // A new shape is built when the kind, group, settings, scale or owning body differ. If
            // only the pose changed, as when code slides a fence, PlaceCollider moves the existing
            // shape.
            const bool same = p.placed() && p.trigger == trigger && p.group == group &&
                              p.shapeHash == hash && p.scale == scale &&
                              (asChild ? p.body == body : p.body == nullptr);
            if (!same) {
                Detach(p);
                p.trigger = trigger;
                p.group = group;
                p.shapeHash = hash;
                Attach(p, asChild ? body : nullptr, scale);
            } else {
                PlaceCollider(p);
            }
        }
    }
    p.shapeHash = hash;
    p.lastTriggerFlag = trigger;
    p.marked = false;
    // Taken again because Attach or Detach may have changed p.body, and with it which of the two
    // stamps applies.
    p.stamp = p.body ? StampBetween(o, p.body->component->gameObject())
                     : o.transform().worldChangeStamp();
}

// Does nothing harmful to a collider without a place, so callers need not check. The shape is
// freed last because the standalone object or the compound refers to it until then.
void PhysicsScene::Detach(ColliderProxy& p) {
    if (p.object) {
        world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    if (BodyProxy* b = p.body) {
        const int i = p.childIndex;
        b->compound->removeChildShapeByIndex(i);  // Bullet moves the last child into slot i
        // The children list copies Bullet's swap so that indices keep matching. Removing A from A,
        // B, C leaves C, B, with C now at index 0.
        b->children[size_t(i)] = b->children.back();
        b->children[size_t(i)]->childIndex = i;
        b->children.pop_back();
        b->massDirty = true;
        if (b->inWorld) world_->updateSingleAabb(b->rb.get());
        p.body = nullptr;
        // Set after the swap, which writes an index into this same proxy when it was the last
        // child.
        p.childIndex = -1;
    }
    p.shape.reset();
}

// Expects a detached proxy. With a body the shape becomes a child of its compound; without one it
// gets a collision object of its own.
void PhysicsScene::Attach(ColliderProxy& p, BodyProxy* body, const Vec3& scale) {
    p.scale = scale;
    p.shape.reset(p.collider->CreateShape(scale));
    p.shape->setUserPointer(&p);
    if (body) {
        // Set before the shape is added, because ChildTransform reads p.body.
        p.body = body;
        p.childIndex = body->compound->getNumChildShapes();
        body->compound->addChildShape(ChildTransform(p), p.shape.get());
        body->children.push_back(&p);
        body->massDirty = true;
        if (body->inWorld) world_->updateSingleAabb(body->rb.get());
        return;
    }
    p.object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *p.object;
    obj.setCollisionShape(p.shape.get());
    obj.setUserPointer(&p);
    obj.setUserIndex(int(ProxyKind::Collider));
    const Transform& t = p.collider->gameObject().transform();
    obj.setWorldTransform(ToBt(t.TransformPoint(p.collider->shapeCenter()), t.rotation()));
    // Without contact response Bullet still finds overlaps but pushes nothing; RayFilter reads the
    // same flag to recognise triggers.
    int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    const bool moving = p.group != 0;  // a trigger riding on a body
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj.setCollisionFlags(flags);
    obj.setFriction(std::max(0.0f, p.collider->friction));
    world_->addCollisionObject(&obj, moving ? kMovingGroup : kStaticGroup,
                               moving ? kAllMask : kStaticMask);
    obj.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // A sleeping object is not re-boxed by the step, so its box is set here.
    world_->updateSingleAabb(&obj);
}

void PhysicsScene::PlaceCollider(ColliderProxy& p) {
    if (p.object) {
        const Transform& t = p.collider->gameObject().transform();
        p.object->setWorldTransform(
            ToBt(t.TransformPoint(p.collider->shapeCenter()), t.rotation()));
        world_->updateSingleAabb(p.object.get());
    } else if (p.body) {
        p.body->compound->updateChildTransform(p.childIndex, ChildTransform(p), true);
        // Moving a part changes the inertia of the whole body.
        p.body->massDirty = true;
        if (p.body->inWorld) world_->updateSingleAabb(p.body->rb.get());
    }
}

btTransform PhysicsScene::ChildTransform(const ColliderProxy& p) const {
    // Compose local poses from the collider's object up to the body's object, so the offset is
    // exact and does not drift with the body's world pose.
    const GameObject& top = p.body->component->gameObject();
    Vec3 point = p.collider->shapeCenter();
    Quat rot = Quat::Identity();
    for (const GameObject* a = &p.collider->gameObject(); a && a != &top; a = a->parent()) {
        const Transform& t = a->transform();
        // Scale, then rotation, then offset. With centre (0.5, 0, 0) on an unrotated child at (0,
        // 1, 0) with scale 2, the point becomes (1, 1, 0).
        point = t.localRotation() * Scale(t.localScale(), point) + t.localPosition();
        rot = t.localRotation() * rot;
    }
    // The body's own scale is applied to the summed offset, so (1, 1, 0) under scale 2 becomes (2,
    // 2, 0). The centre of mass is subtracted unscaled, as TeleportBody also uses it.
    point = Scale(top.transform().lossyScale(), point) - p.body->component->centerOfMass;
    return ToBt(point, rot);
}

// ---------------------------------------------------------------- joints

void PhysicsScene::RemoveConstraint(JointProxy& p) {
    if (!p.constraint) return;
    world_->removeConstraint(p.constraint.get());
    p.constraint.reset();
    p.everBuilt = false;  // rebuilt once both bodies are back
}

void PhysicsScene::SyncJoint(JointProxy& p) {
    ConfigurableJoint& j = *p.joint;
    BodyProxy* a = LiveBodyOn(&j.gameObject());
    BodyProxy* b = nullptr;
    if (j.connectedBody) {
        // The connected body is looked up by address, so one that has been unregistered gives null
        // here without being followed.
        auto it = bodyOf_.find(j.connectedBody);
        if (it != bodyOf_.end()) b = it->second;
    }
    JointSnapshot snap =
        JointBuilder::Snapshot(j, a ? a->rb.get() : nullptr, b ? b->rb.get() : nullptr);
    if (p.everBuilt && snap == p.built) return;
    RemoveConstraint(p);
    // Stored before the checks below, so each message appears once and not again until a setting
    // or one of the bodies changes.
    p.built = snap;
    p.everBuilt = true;
    const std::string where = "joint on '" + j.gameObject().Path() + "'";
    if (!a) {
        Log::Error(where + " needs a rigid body on the same object; it holds nothing");
        return;
    }
    if (!j.connectedBody) {
        if (JointBuilder::Constrains(j))
            Log::Error(where + " has no connected body; it holds nothing until one is set");
        return;
    }
    // When that body returns, its new Bullet pointer changes the snapshot and the joint is tried
    // again.
    if (!b) return;  // the connected body is hidden or disabled: wait for it
    if (a == b) {
        Log::Error(where + " is connected to its own body; it holds nothing");
        return;
    }
    JointBuilder::BodyFrame fa{a->rb.get(), a->component->centerOfMass,
                               a->component->gameObject().transform().lossyScale()};
    JointBuilder::BodyFrame fb{b->rb.get(), b->component->centerOfMass,
                               b->component->gameObject().transform().lossyScale()};
    p.constraint = JointBuilder::Build(j, fa, fb);
    // The second argument switches off collisions between the linked bodies, hence the negation.
    world_->addConstraint(p.constraint.get(), !j.enableCollision);
    // Both ends are woken, since a sleeping body would not react to the new joint.
    a->rb->activate(true);
    b->rb->activate(true);
}

// ---------------------------------------------------------------- step

void PhysicsScene::Step(float dt) {
    Apply();
    // Looping over a copy lets listeners add or remove each other. The search skips one removed
    // earlier in the loop, and one added meanwhile is not called in this loop.
    for (PhysicsStepListener* l : std::vector<PhysicsStepListener*>(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->BeforePhysicsStep(owner_, dt);
    // Zero substeps makes Bullet advance by exactly dt in one step, without saving up time or
    // interpolating.
    world_->stepSimulation(dt, 0);
    // Runs before the AfterPhysicsStep calls, so listeners read the new poses from the transforms.
    WriteBack();
    for (PhysicsStepListener* l : std::vector<PhysicsStepListener*>(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->AfterPhysicsStep(owner_);
    triggers_.Collect(*dispatcher_);
}

void PhysicsScene::WriteBack() {
    for (auto& p : bodies_) {
        // Kinematic bodies take their pose from the transform, so writing it back would be
        // circular. Sleeping bodies have not moved, and skipping them leaves their stamps alone.
        if (p->dead || !p->rb || !p->inWorld || p->kinematicMode || !p->rb->isActive()) continue;
        const btTransform& xf = p->rb->getWorldTransform();
        const Quat r = FromBt(xf.getRotation());
        Transform& t = p->component->gameObject().transform();
        // Reverses TeleportBody: a Bullet body at (0, 0.5, 0) with its centre at (0, -0.5, 0) puts
        // the object back at (0, 1, 0).
        t.SetPose(FromBt(xf.getOrigin()) - r * p->component->centerOfMass, r);
        // Without this the next SyncBody would take the simulation's own move for one made by code
        // and teleport the body.
        p->stamp = t.worldChangeStamp();
    }
}

// Tells components about the trigger pairs collected so far and returns how many pairs were
// delivered, not how many handlers ran.
int64_t PhysicsScene::Deliver() {
    std::vector<TriggerTracker::Pair> pairs = triggers_.TakeEntered();
    if (pairs.empty()) return 0;
    int64_t delivered = 0;
    dispatching_ = true;
    // Pairs hold ids, not pointers, because a handler may disable or remove a collider named in a
    // later pair. Each id is looked up just before use.
    auto live = [this](uint64_t id) -> Collider* {
        auto it = colliderById_.find(id);
        if (it == colliderById_.end() || it->second->dead) return nullptr;
        Collider* c = it->second->collider;
        return c && c->isActiveAndEnabled() ? c : nullptr;
    };
    auto tell = [](Collider& self, Collider& other) {
        GameObject* objects[2] = {&self.gameObject(), nullptr};
        // The body's object is added only when it differs from the collider's, so no component
        // hears the same pair twice from one side.
        if (RigidBody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
            objects[1] = &rb->gameObject();
        for (GameObject* o : objects) {
            if (!o) continue;
            // Index loop: a handler may add components.
            for (size_t i = 0; i < o->components().size(); ++i) {
                Component* c = o->components()[i].get();
                if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
            }
        }
    };
    for (const auto& [ida, idb] : pairs) {
        Collider* a = live(ida);
        Collider* b = live(idb);
        if (!a || !b) continue;  // left earlier in this delivery
        // The trigger's side hears first.
        if (!a->isTrigger && b->isTrigger) std::swap(a, b);
        tell(*a, *b);
        tell(*b, *a);
        ++delivered;
    }
    dispatching_ = false;
    return delivered;
}

// ---------------------------------------------------------------- queries

namespace {

// Keeps the nearest accepted hit of one ray. needsCollision rejects whole objects early;
// addSingleResult checks the layer, which can differ between the parts of one body.
struct RayFilter : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    uint32_t layerMask;
    bool hitTriggers;
    ColliderProxy* hit = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return RayMayHitBox(*obj, from, to);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound, Bullet passes the child index in this field, and ProxyOfPart uses it to
        // find the collider. Standalone colliders ignore it.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = ProxyOfPart(r.m_collisionObject, part);
        if (!p || !p->collider || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        const int layer = p->collider->gameObject().layer();
        // The range check comes first because shifting a 32-bit value by a negative amount or by
        // 32 and more is undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = p;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask, bool hitTriggers) {
    hit = RaycastHit{};
    const Vec3 dir = direction.Normalized();
    // A unit direction has squared length 1, so less than 0.5 means that the input gave no
    // direction. The negated test also turns away a NaN distance.
    if (dir.SqrLength() < 0.5f || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    RayFilter cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * maxDistance);
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    world_->rayTest(cb.from, cb.to, cb);
    if (!cb.hit) return false;
    hit.collider = cb.hit->collider;
    // A part of a body names it through its proxy; a standalone collider, such as a riding
    // trigger, searches its parents.
    hit.rigidbody = cb.hit->body ? cb.hit->body->component : hit.collider->attachedRigidbody();
    // The fraction runs along the whole ray, so 0.25 of a 40 m ray is a hit at 10 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal).Normalized();
    return true;
}

// Null until an apply point has added the body to the Bullet world, and null again once it is
// unregistered.
btRigidBody* PhysicsScene::BulletBody(const RigidBody& body) const {
    return body.proxy_ && body.proxy_->inWorld ? body.proxy_->rb.get() : nullptr;
}

RigidBody* PhysicsScene::BodyOf(const btCollisionObject* object) const {
    // Standalone colliders keep a ColliderProxy in the user pointer, so the kind must be checked
    // before the cast below.
    if (!object || ProxyKind(object->getUserIndex()) != ProxyKind::Body) return nullptr;
    return static_cast<BodyProxy*>(object->getUserPointer())->component;
}

// Counts colliders that have a place in the simulation, leaving out those refused or scaled down
// to nothing.
size_t PhysicsScene::colliderCount() const {
    return size_t(std::count_if(colliders_.begin(), colliders_.end(),
                                [](const auto& c) { return !c->dead && c->placed(); }));
}

size_t PhysicsScene::bodyCount() const {
    return size_t(std::count_if(bodies_.begin(), bodies_.end(),
                                [](const auto& b) { return !b->dead && b->inWorld; }));
}

}  // namespace furrow
