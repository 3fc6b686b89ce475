#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

/// The listeners of a button's click. Invoke runs the listeners attached when it started, in the
/// order they were added; listeners added or removed by a listener take effect from the next
/// click (a removed one that has not run yet is skipped).
class ClickEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;

    /// `name` is the handler's name for logs and tests (e.g. "OnClickPauseBtn").
    ListenerId AddListener(Listener fn, std::string name = {});
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    std::vector<std::string> listenerNames() const;

    void Invoke();

private:
    struct Entry {
        ListenerId id;
        std::string name;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    ListenerId next_ = 1;
};

}  // namespace furrow
