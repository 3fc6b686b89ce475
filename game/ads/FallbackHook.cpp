/*
 * Keeps callbacks in one vector in registration order, searched from the back on removal and
 * copied before being called.
 */
#include "game/ads/FallbackHook.h"

#include <algorithm>

namespace furrow {

void FallbackHook::Register(const void* target, std::string method, std::function<void()> fn) {
    entries_.push_back({target, std::move(method), std::move(fn)});
}

void FallbackHook::Unregister(const void* target, const std::string& method) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->target == target && it->method == method) {
            // A reverse iterator's base() points one element further on, so stepping first yields
            // this entry.
            entries_.erase(std::next(it).base());
            return;
        }
}

void FallbackHook::Raise() {
    // A callback may change entries_, which could invalidate a loop running over it.
    auto snapshot = entries_;
    for (auto& e : snapshot)
        if (e.fn) e.fn();
}

int FallbackHook::Count(const void* target, const std::string& method) const {
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.target == target && e.method == method;
    }));
}

}  // namespace furrow
