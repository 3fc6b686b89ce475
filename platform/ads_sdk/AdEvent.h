#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace furrow {

/// An ad object's event: handlers are added (each addition is one more call) and removed by the
/// token Add returned. Raising calls a snapshot, so a handler may add or remove handlers.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers_.push_back({++lastToken_, std::move(h)});
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const Slot& s) { return s.token == token; });
    }
    void Clear() { handlers_.clear(); }
    size_t count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& s : snapshot)
            if (s.fn) s.fn(args...);
    }

  private:
    struct Slot {
        int token;
        Handler fn;
    };
    std::vector<Slot> handlers_;
    int lastToken_ = 0;
};

}  // namespace furrow
