#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace furrow {

/// Turns a step's contact manifolds into trigger-entered pairs: every pair of colliders (by id,
/// lower id first) in which a trigger overlaps another collider is counted once per step, and a
/// pair is "entered" when it overlaps now and did not in the previous step.
class TriggerTracker {
  public:
    using Pair = std::pair<uint64_t, uint64_t>;

    /// Reads the overlaps of the step just simulated; adds the new ones to the entered list.
    void Collect(btDispatcher& dispatcher);
    /// The entered pairs, sorted by ids, and clears the list.
    std::vector<Pair> TakeEntered();
    /// Forgets every overlap of a collider that left, so it enters anew when it comes back.
    void Forget(uint64_t colliderId);
    size_t overlapCount() const { return previous_.size(); }

  private:
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> entered_;
};

}  // namespace furrow
