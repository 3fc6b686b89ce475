#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// A multicast event without arguments through which a format's failed first-tier load runs its
/// loader once more. Registrations are keyed by target and method name; the same pair may be
/// registered more than once, and each removal takes away the latest matching registration.
class FallbackHook {
  public:
    void Register(const void* target, std::string method, std::function<void()> fn);
    /// Removes the latest registration of this target and method; nothing when there is none.
    void Unregister(const void* target, const std::string& method);
    /// Calls every registration, in registration order, on a snapshot of the list.
    void Raise();
    void Clear() { entries_.clear(); }
    int Count(const void* target, const std::string& method) const;
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        const void* target;
        std::string method;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace furrow
