#pragma once
// Routines: C++20 coroutines that a component starts and the world resumes on later frames.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.5f};   // game time: stands still at time scale 0
//       co_await WaitRealSeconds{2};  // unscaled time
//       co_await NextFrame{};         // resume in the next frame's routine phase
//       co_await EndOfFrame{};        // resume at the end of this frame, after rendering
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace furrow {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

namespace detail {
template <WaitKind K>
struct Wait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().kind = K;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of game time.
struct WaitSeconds : detail::Wait<WaitKind::GameSeconds> {
    explicit WaitSeconds(double s) { seconds = s; }
};
/// Waits this many seconds of unscaled time (simulated when headless).
struct WaitRealSeconds : detail::Wait<WaitKind::RealSeconds> {
    explicit WaitRealSeconds(double s) { seconds = s; }
};
struct NextFrame : detail::Wait<WaitKind::NextFrame> {};
struct EndOfFrame : detail::Wait<WaitKind::EndOfFrame> {};

/// Identifies a started routine; 0 is no routine.
using RoutineHandle = uint64_t;

}  // namespace furrow
