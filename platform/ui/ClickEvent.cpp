#include "platform/ui/ClickEvent.h"

#include <algorithm>

namespace furrow {

ClickEvent::ListenerId ClickEvent::AddListener(Listener fn, std::string name) {
    ListenerId id = next_++;
    listeners_.push_back({id, std::move(name), std::make_shared<Listener>(std::move(fn))});
    return id;
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void ClickEvent::RemoveAllListeners() { listeners_.clear(); }

std::vector<std::string> ClickEvent::listenerNames() const {
    std::vector<std::string> names;
    for (const auto& e : listeners_) names.push_back(e.name);
    return names;
}

void ClickEvent::Invoke() {
    // A listener may reset the very list being walked (a dialog that re-fills its own buttons),
    // so walk a snapshot and skip entries removed meanwhile. The shared function objects stay
    // alive while they run even if their entry goes.
    const std::vector<Entry> snapshot = listeners_;
    const std::shared_ptr<bool> alive = alive_;
    for (const Entry& e : snapshot) {
        if (!*alive) return;  // a listener destroyed the button
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Entry& x) { return x.id == e.id; });
        if (stillThere && *e.fn) (*e.fn)();
    }
}

}  // namespace furrow
