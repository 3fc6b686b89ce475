#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

/// The listeners of a button's click. Invoke runs the listeners attached when it started, in the
/// order they were added; listeners added or removed by a listener take effect from the next
/// click (a removed one that has not run yet is skipped), and a listener that destroys the button
/// ends the click there. A copy of a button (a copied template) starts with no listeners: they
/// belong to the code that added them and point at its objects.
class ClickEvent {
  public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;

    ClickEvent() = default;
    ClickEvent(const ClickEvent&) {}
    ClickEvent& operator=(const ClickEvent&) = delete;
    ~ClickEvent() { *alive_ = false; }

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
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace furrow
