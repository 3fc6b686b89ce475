/*
 * Finds which collider pairs began to overlap in a step, from Bullet's contact manifolds. Collect
 * gathers the step's pairs into current_, subtracts previous_ and appends the rest to entered_,
 * where they wait for TakeEntered. It must run once after each step, because previous_ stands for
 * the step before. The subtraction needs both lists sorted and free of duplicates.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/PhysicsProxies.h"

namespace furrow {

void TriggerTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes are close, even when the shapes have no
        // contact.
        if (points == 0) continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!(a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
            !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;  // solid against solid: no trigger involved
        // A manifold may be shared by several child shapes of a compound: look at every point.
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // The distance is negative when the shapes penetrate.
            if (pt.getDistance() >= 0) continue;  // touching is not overlapping
            ColliderProxy* pa = ProxyOfPart(a, pt.m_index0);
            ColliderProxy* pb = ProxyOfPart(b, pt.m_index1);
            if (!pa || !pb || pa == pb || pa->dead || pb->dead) continue;
            if (!pa->trigger && !pb->trigger) continue;
            // Lower id first, so (7, 3) and (3, 7) both become (3, 7) and merge below.
            current_.emplace_back(std::min(pa->id, pb->id), std::max(pa->id, pb->id));
        }
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    // With current {(1,2), (3,7)} and previous {(1,2)}, just (3,7) is entered.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_));
    previous_.swap(current_);
}

std::vector<TriggerTracker::Pair> TriggerTracker::TakeEntered() {
    std::vector<Pair> out;
    out.swap(entered_);
    // entered_ may hold the output of several Collect calls, so it can be out of order and name a
    // pair twice.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void TriggerTracker::Forget(uint64_t id) {
    // Removing elements keeps the others in order, which the next set_difference relies on.
    std::erase_if(previous_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

}  // namespace furrow
